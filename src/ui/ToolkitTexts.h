#pragma once

#include <QTranslator>

// Qt's own texts (the file dialog, the buttons of standard message boxes) in the program's
// language, from the system's Qt translations; they stay English where none is installed.
class ToolkitTexts {
public:
    ToolkitTexts() = default;
    ToolkitTexts(const ToolkitTexts&) = delete;
    ToolkitTexts& operator=(const ToolkitTexts&) = delete;
    ~ToolkitTexts();

    // True when the language's translation was found and is in use.
    bool Select(int language);

private:
    QTranslator translator_;
    bool installed_ = false;
};
