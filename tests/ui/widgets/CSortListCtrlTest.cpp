/*
 * Checks CSortListCtrl, a table with list-style item calls whose heading clicks sort rows with a
 * comparison that reads numbers, decimals, percentages, dates and times by value. Fill writes each
 * row's insert index into the second column, so after a sort that column shows where each row came
 * from. Repeated clicks on one heading toggle the direction, which restarts ascending after an
 * insert or a text change. Colours and selection move with their rows.
 */
#include "ui/widgets/CSortListCtrl.h"
#include "ui/QtApp.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

class CSortListCtrlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Two columns: Value, left-aligned and 100 wide, and Row, right-aligned and 80 wide.
    void SetUp() override {
        list.resize(400, 300);
        list.InsertColumn(0, "Value", Qt::AlignLeft, 100);
        list.InsertColumn(1, "Row", Qt::AlignRight, 80);
        list.show();
    }

    // Each text goes to a new last row and column 1 gets that row's index: "b", "c", "a" get "0",
    // "1", "2".
    void Fill(const std::vector<QString>& texts) {
        for (const QString& text : texts) {
            int row = list.InsertItem(list.ItemCount(), text);
            list.SetItemText(row, 1, QString::number(row));
        }
    }

    std::vector<QString> Column(int column) const {
        std::vector<QString> texts;
        for (int row = 0; row < list.ItemCount(); ++row)
            texts.push_back(list.ItemText(row, column));
        return texts;
    }

    // A real mouse click on the heading.
    void ClickHeading(int column) {
        // The point is in the coordinates of the header's viewport, which is the widget that
        // receives the mouse events.
        QHeaderView* header = list.horizontalHeader();
        QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
        QPointF global = header->viewport()->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &press);
        QApplication::sendEvent(header->viewport(), &release);
    }

    CSortListCtrl list;
};

struct SortCase {
    const char* what;
    std::vector<QString> texts;
    std::vector<QString> ascending;
};

TEST_F(CSortListCtrlTest, AHeadingClickSortsNumbersDatesAndTexts) {
    // "Xyz" sorts before "abd" because X's code is below a's, and neither is a hexadecimal number;
    // report periods compare by date, then time, so 10/02 08:05 precedes 10/2 09:00.
    const SortCase cases[] = {
        {"digits as numbers", {"100", "9", "10"}, {"9", "10", "100"}},
        {"decimals and percentages", {"12%", "1.5", "3"}, {"1.5", "3", "12%"}},
        {"texts by character code", {"xyz", "Xyz", "abd"}, {"Xyz", "abd", "xyz"}},
        {"dates", {"2017/10/31", "2017/9/1", "2016/12/5"}, {"2016/12/5", "2017/9/1", "2017/10/31"}},
        {"times", {"10:30", "9:05", "23:59"}, {"9:05", "10:30", "23:59"}},
        // The report pads its cells with blanks; the padding does not make them texts.
        {"padded row numbers",
         {"   10", "   2", "   11", "   1"},
         {"   1", "   2", "   10", "   11"}},
        {"padded steps", {"10550   ", "13561   ", "9456   "}, {"9456   ", "10550   ", "13561   "}},
        {"padded decimals",
         {"11.200   ", "9.500   ", "10.000   "},
         {"9.500   ", "10.000   ", "11.200   "}},
        {"report periods",
         {"2017/10/2 09:00 ~ 09:30", "2017/9/30 23:50 ~ 00:10", "2017/10/02 08:05 ~ 08:40"},
         {"2017/9/30 23:50 ~ 00:10", "2017/10/02 08:05 ~ 08:40", "2017/10/2 09:00 ~ 09:30"}},
    };
    for (const SortCase& c : cases) {
        // Clearing and refilling end any earlier sort, so one click sorts ascending in every case.
        list.DeleteAllItems();
        Fill(c.texts);
        ClickHeading(0);
        EXPECT_EQ(Column(0), c.ascending) << c.what;
        EXPECT_TRUE(list.SortAscending()) << c.what;
    }
}

TEST_F(CSortListCtrlTest, LettersThatMakeAHexadecimalNumberCompareAsThatNumber) {
    // "abc" and "ABC" read as the same hexadecimal number, so they compare equal.
    EXPECT_EQ(CSortListCtrl::CompareTexts("abc", "ABC"), 0);
    EXPECT_GT(CSortListCtrl::CompareTexts("A", "9"), 0) << "0xA is ten";
    // "xyz" is not hexadecimal, so it compares by character code, with lower case after upper.
    EXPECT_GT(CSortListCtrl::CompareTexts("xyz", "Xyz"), 0);
    // An empty text sorts before any number.
    EXPECT_LT(CSortListCtrl::CompareTexts("", "0"), 0);
}

TEST_F(CSortListCtrlTest, SecondClickSortsDescendingAndAnInsertStartsAgainAscending) {
    Fill({"9", "100", "10"});
    ClickHeading(0);
    ClickHeading(0);
    EXPECT_EQ(Column(0), (std::vector<QString>{"100", "10", "9"}));
    EXPECT_FALSE(list.SortAscending());

    // Inserting ends the descending state, so the next click sorts ascending.
    list.InsertItem(0, "50");
    ClickHeading(0);
    EXPECT_EQ(Column(0), (std::vector<QString>{"9", "10", "50", "100"}));

    // This click sorts descending, 100, 50, 10, 9; replacing "100" in row 0 with "1" ends that
    // state, so the next click sorts ascending.
    ClickHeading(0);
    list.SetItemText(0, 0, "1");
    ClickHeading(0);
    EXPECT_EQ(Column(0), (std::vector<QString>{"1", "9", "10", "50"}))
        << "setting a text also ends the sort state";
}

TEST_F(CSortListCtrlTest, ClickingAnotherHeadingSortsThatColumnAscending) {
    Fill({"b", "c", "a"}); // second column holds 0, 1, 2
    ClickHeading(0);
    // A different heading starts ascending, and sorting by "0", "1", "2" brings back the insert
    // order b, c, a.
    ClickHeading(1);
    EXPECT_EQ(list.SortColumn(), 1);
    EXPECT_EQ(Column(1), (std::vector<QString>{"0", "1", "2"}));
    EXPECT_EQ(Column(0), (std::vector<QString>{"b", "c", "a"}));
}

TEST_F(CSortListCtrlTest, RowsMoveWholeWithTheirColoursAndSelection) {
    Fill({"30", "10", "20"});
    // Column -1 colours the whole row.
    list.SetCellBackground(0, -1, QColor(220, 200, 255));
    list.SetCellBackground(1, -1, QColor(220, 255, 200));
    list.SetCellTextColor(0, 1, QColor(255, 0, 0));
    list.selectRow(0);

    // "30" moves from row 0 to row 2 while "10" and "20" move up; both backgrounds, the red text
    // and the selection follow.
    ClickHeading(0);

    EXPECT_EQ(Column(0), (std::vector<QString>{"10", "20", "30"}));
    EXPECT_EQ(Column(1), (std::vector<QString>{"1", "2", "0"}));
    EXPECT_EQ(list.CellBackground(0, 1), QColor(220, 255, 200));
    EXPECT_EQ(list.CellBackground(2, 0), QColor(220, 200, 255));
    EXPECT_EQ(list.CellTextColor(2, 1), QColor(255, 0, 0));
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{2});
}

TEST_F(CSortListCtrlTest, MixedTextsSortWithoutLosingAnyRow) {
    // Numbers, dates and words side by side give no consistent order; the sort must still keep
    // every row and stay inside the list.
    const QString kinds[] = {"%1", "%1.5", "%1%", "x%1", "2017/%1/3", "%1:07", "A%1"};
    // A fixed seed, so the 300 texts are the same on every run; kind 7 gives an empty text.
    std::mt19937 random(7);
    std::vector<QString> texts;
    for (int i = 0; i < 300; ++i) {
        unsigned kind = random() % 8;
        texts.push_back(kind == 7 ? QString() : kinds[kind].arg(random() % 40));
    }
    Fill(texts);
    ClickHeading(0);
    // Two clicks: ascending, then descending.
    ClickHeading(0);
    std::vector<QString> after = Column(0);
    // Both copies are sorted with QString's own order, so equality means the same texts in the
    // same counts.
    std::sort(texts.begin(), texts.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, texts);
}

TEST_F(CSortListCtrlTest, NewCellsTakeTheDefaultColoursAndMinusOneMeansAll) {
    Fill({"1", "2"});
    // Row -1 and column -1 colour every cell.
    list.SetCellBackground(-1, -1, QColor(1, 2, 3));
    // The new column takes index 1 and pushes Row to index 2; its cells get the palette's Base and
    // Text colours.
    list.InsertColumn(1, "New", Qt::AlignCenter, 40);
    const QColor window = list.palette().color(QPalette::Base);
    EXPECT_EQ(list.CellBackground(1, 1), window);
    EXPECT_EQ(list.CellTextColor(1, 1), list.palette().color(QPalette::Text));
    EXPECT_EQ(list.CellBackground(1, 2), QColor(1, 2, 3));

    list.SetCellBackground(99, 0, QColor(9, 9, 9)); // no item 99: every item
    EXPECT_EQ(list.CellBackground(0, 0), QColor(9, 9, 9));
    EXPECT_EQ(list.CellBackground(1, 0), QColor(9, 9, 9));
    EXPECT_EQ(list.CellBackground(1, 2), QColor(1, 2, 3));
    list.SetCellBackground(0, 0, QColor());
    EXPECT_EQ(list.CellBackground(0, 0), window) << "no colour: the window colour";

    // Removing New brings Row back to index 1, where the second row holds "1"; there is no column
    // 5, so that call returns false.
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.ItemText(1, 1), "1");
    EXPECT_FALSE(list.DeleteColumn(5));
}

} // namespace
