/*
 * Finds texts that a window's widgets would draw cut off, and windows too large for the screen.
 * FormFitFaults lets the layouts settle, then checkShown walks the visible widgets and hands each
 * to the check for its kind, which compares the width its text needs with the width it has. The
 * checks append to one shared list of faults. Pages that are not in front are brought forward,
 * settled and checked the same way. Widths come from the fonts and style in use, so results can
 * differ between set-ups.
 */
#include "testsupport/form_fit.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTextDocument>

namespace testsupport {

namespace {

// The largest window a 1024 x 768 screen shows whole with a window manager's
// frame and a panel; a window with more controls scrolls within it.
constexpr int kMaxWidth = 1004, kMaxHeight = 700;

// The text as drawn: accelerator marks removed, "&&" shown as "&".
QString shown(QString Text)
{
    // The doubled mark is put aside as a control character first; otherwise the next step would
    // remove both of its halves. "Save && E&xit" becomes "Save & Exit".
    Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    Text.remove(QLatin1Char('&'));
    Text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return Text;
}

// The width the widest line of Text needs in Widget's font.
int textWidth(const QWidget &Widget, const QString &Text)
{
    int widest = 0;
    for (const QString &line : Text.split(QLatin1Char('\n')))
        widest = std::max(widest, Widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

std::string nameOf(const QWidget &Widget)
{
    const QString name = Widget.objectName().isEmpty() ? QString::fromLatin1(Widget.metaObject()->className())
                                                        : Widget.objectName();
    return name.toStdString();
}

std::string fault(const QWidget &Widget, const QString &Text, int Needs, int Has)
{
    return nameOf(Widget) + " \"" + Text.toStdString() + "\" needs " + std::to_string(Needs) + " px, has " +
           std::to_string(Has);
}

void checkLabel(const QLabel &Label, std::vector<std::string> &Faults)
{
    // Rich text is left out, as its tags would be measured as if they were drawn.
    if (Label.text().isEmpty() || Label.textFormat() == Qt::RichText || Qt::mightBeRichText(Label.text()))
        return;
    // A label treats "&" as an accelerator mark only when it has a buddy; without one the
    // character is drawn and needs its width.
    const QString text = Label.buddy() ? shown(Label.text()) : Label.text();
    const int indent = Label.indent() < 0 ? 0 : Label.indent();
    // The margin lies on both sides and the indent on one: a contents width of 100 with margin 2
    // and indent 5 leaves 91. A negative indent, Qt's default, counts as 0.
    const int width = Label.contentsRect().width() - 2 * Label.margin() - indent;
    if (Label.wordWrap()) {
        const int height = Label.contentsRect().height();
        // A wrapped label is judged by height, since its lines break to fit the width. One pixel
        // over is let pass.
        if (Label.heightForWidth(Label.width()) > height + 1)
            Faults.push_back(nameOf(Label) + " \"" + text.toStdString() + "\" wraps to " +
                             std::to_string(Label.heightForWidth(Label.width())) + " px high, has " +
                             std::to_string(height));
        return;
    }
    const int needs = textWidth(Label, text);
    if (needs > width)
        Faults.push_back(fault(Label, text, needs, width));
}

void checkButton(const QAbstractButton &Button, std::vector<std::string> &Faults)
{
    if (Button.text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&Button);
    // The style gives the room beside the indicator for check boxes and radio buttons, so the kind
    // must be known before the width is asked. Buttons of other kinds, such as tool buttons, are
    // not checked.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(&Button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(&Button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton *>(&Button))
        return;
    int width = Button.style()->subElementRect(contents, &option, &Button).width();
    // A push button's contents hold the icon as well as the text: 100 px with a 16 px icon and the
    // 4 px gap leaves 80 for the text.
    if (contents == QStyle::SE_PushButtonContents && !Button.icon().isNull())
        width -= Button.iconSize().width() + 4;
    const QString text = shown(Button.text());
    const int needs = textWidth(Button, text);
    if (needs > width)
        Faults.push_back(fault(Button, text, needs, width));
}

void checkReadOnlyEdit(const QLineEdit &Edit, std::vector<std::string> &Faults)
{
    // Editable fields are passed over, since they scroll as the user moves through them. With
    // another echo mode the text is not drawn as it stands.
    if (!Edit.isReadOnly() || Edit.text().isEmpty() || Edit.echoMode() != QLineEdit::Normal)
        return;
    // QLineEdit's own margins: the style's frame, the edit's text margins and 2 px a side.
    const int frame = Edit.hasFrame() ? Edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &Edit) : 0;
    const QMargins margins = Edit.textMargins();
    const int width = Edit.width() - 2 * frame - margins.left() - margins.right() - 4;
    const int needs = textWidth(Edit, Edit.displayText());
    if (needs > width)
        Faults.push_back(fault(Edit, Edit.displayText(), needs, width));
}

void checkHeader(const QHeaderView &Header, std::vector<std::string> &Faults)
{
    const QAbstractItemModel *model = Header.model();
    if (!model || Header.orientation() != Qt::Horizontal)
        return;
    // The title of the current column is drawn bold.
    QFont bold = Header.font();
    bold.setBold(true);
    for (int i = 0; i < Header.count(); ++i) {
        if (Header.isSectionHidden(i))
            continue;
        const QString text = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int margin = Header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &Header);
        // The bold width is asked of each title, as any column can become the current one, and the
        // style's margin is added on both sides.
        const int needs = QFontMetrics(bold).horizontalAdvance(text) + 2 * margin;
        const int width = Header.sectionSize(i);
        // The fault carries the name of the view the header belongs to, so the header must have a
        // parent.
        if (needs > width)
            Faults.push_back(nameOf(*Header.parentWidget()) + " column " + std::to_string(i) + " \"" +
                             text.toStdString() + "\" needs " + std::to_string(needs) + " px, has " +
                             std::to_string(width));
    }
}

// Lets the layouts of what was just shown place their widgets.
void settle()
{
    // Sends just the pending layout requests, so other queued events do not run in the middle of a
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A drop-down list (not editable) shows any of its items whole once chosen.
void checkDropDown(const QComboBox &Box, std::vector<std::string> &Faults)
{
    if (Box.isEditable() || Box.count() == 0)
        return;
    QStyleOptionComboBox option;
    option.initFrom(&Box);
    option.editable = false;
    const int width =
        Box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &Box).width() - 4;
    for (int i = 0; i < Box.count(); ++i) {
        const QString text = Box.itemText(i);
        const int needs = textWidth(Box, text);
        if (needs > width) {
            // One fault is enough for a box; later items that are too wide are not listed.
            Faults.push_back(fault(Box, text, needs, width));
            return;
        }
    }
}

// Each cell of a grid shows its text whole.
void checkCells(const QTableView &Grid, std::vector<std::string> &Faults)
{
    const QAbstractItemModel *model = Grid.model();
    if (!model)
        return;
    // Added to each cell's text, so a text of 50 px needs a column of 56.
    constexpr int kCellMargin = 6;
    for (int col = 0; col < model->columnCount(); ++col) {
        const int width = Grid.columnWidth(col);
        // A column without width shows nothing that could be cut off, so it is treated like a
        // hidden one.
        if (Grid.isColumnHidden(col) || width <= 0)
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->data(model->index(row, col), Qt::DisplayRole).toString();
            if (Grid.isRowHidden(row) || text.isEmpty())
                continue;
            const int needs = textWidth(Grid, text) + kCellMargin;
            if (needs > width)
                Faults.push_back(nameOf(Grid) + " cell (" + std::to_string(col) + ", " + std::to_string(row) +
                                 ") \"" + text.toStdString() + "\" needs " + std::to_string(needs) + " px, has " +
                                 std::to_string(width));
        }
    }
}

// The cells of a data grid (its rows as the data set gives them), and of a
// grid of texts that takes no edits (its title rows are its headers, its other
// cells read-only fields), items or a model's rows.
void checkGrid(const QTableView &Grid, std::vector<std::string> &Faults)
{
    // The two grid classes are recognised by name through Qt's meta-object, which spares including
    // their headers; renaming either would silently end its check.
    if (Grid.inherits("ui::DBGrid") || Grid.inherits("ui::RowGrid") ||
        (qobject_cast<const QTableWidget *>(&Grid) && Grid.editTriggers() == QAbstractItemView::NoEditTriggers))
        checkCells(Grid, Faults);
}

void checkShown(QWidget &Window, std::vector<std::string> &Faults)
{
    for (QWidget *w : Window.findChildren<QWidget *>()) {
        // Visibility is judged relative to Window, so the check works even when the window itself
        // is not on screen. Widgets on a page that is not in front are skipped here and met when
        // FormFitFaults turns to that page.
        if (!w->isVisibleTo(&Window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            checkLabel(*label, Faults);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            checkButton(*button, Faults);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            checkReadOnlyEdit(*edit, Faults);
        else if (auto *header = qobject_cast<QHeaderView *>(w))
            checkHeader(*header, Faults);
        else if (auto *grid = qobject_cast<QTableView *>(w))
            checkGrid(*grid, Faults);
        else if (auto *box = qobject_cast<QComboBox *>(w))
            checkDropDown(*box, Faults);
    }
}

} // namespace

std::vector<std::string> FormFitFaults(QWidget &Window)
{
    std::vector<std::string> faults;
    // Without this the widths read below could be those from before the layouts placed their
    // widgets.
    settle();
    // The limits themselves still pass: 1004 x 700 is no fault, 1005 x 700 is.
    if (Window.width() > kMaxWidth || Window.height() > kMaxHeight)
        faults.push_back(nameOf(Window) + " is " + std::to_string(Window.width()) + " x " +
                         std::to_string(Window.height()) + ", larger than " + std::to_string(kMaxWidth) + " x " +
                         std::to_string(kMaxHeight));
    checkShown(Window, faults);
    // Every page of a tabbed or stacked window is looked at in turn.
    for (QStackedWidget *pages : Window.findChildren<QStackedWidget *>()) {
        // Remembered so that the page in front can be put back. Turning pages emits the stack's
        // change signals, so slots connected to them run during the check.
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == current)
                continue;
            pages->setCurrentIndex(i);
            // A page just brought forward has its layout still to do, so it must settle before it
            // is measured.
            settle();
            checkShown(*pages->widget(i), faults);
        }
        pages->setCurrentIndex(current);
    }
    // Widgets of the same name, text and widths give the same line, which is kept once. Sorting
    // comes first because unique drops only neighbours, and it makes the order independent of the
    // walk.
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

} // namespace testsupport
