#pragma once

class QString;
class QWidget;

// Names for the controls a screen reader would otherwise read out without one: an edit, a
// slider or a picture button whose text stands in a label beside it, or nowhere. Texts come
// from the labels (read when the reader asks, so they follow the language) or the catalog;
// where neither has one, plain English.

// The main window's pages, by their tab index and title, and the window's own controls.
void NamePageControls(QWidget& page, int tab, const QString& title);
void NameWindowControls(QWidget& window);

// The sleep dialog's six picture buttons, also given as tooltips.
void NameSleepButtons(QWidget& dialog);

// The factory dialog's folder field, named by its button.
void NameFactoryControls(QWidget& dialog);
