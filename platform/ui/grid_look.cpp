/*
 * Paints the cells of a table view as a grid of texts and widens its columns until the texts fit.
 * A GridLook installs a CellPainter as the view's delegate, and the painter keeps a reference to
 * it, so a changed colour column or drawing hook takes effect at the next paint. FitColumnsToTexts
 * makes one TextWidths per call, which shares measured widths among the columns. The view has to
 * be built before the GridLook and destroyed after it, since both the constructor and the
 * destructor reach into the view.
 */
#include "platform/ui/grid_look.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "platform/core/string_to_number.h"
#include "platform/ui/application.h"
#include "platform/ui/fixed_rows_header.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

class CellPainter : public QStyledItemDelegate {
public:
    CellPainter(QTableView &view, const GridLook &look) : QStyledItemDelegate(&view), view_(view), look_(look) {}

    // The first look that applies wins: the hook, the title row, the row colour, then Qt's own
    // painting. Selection reaches only the hook, as an argument, and Qt's painting, through the
    // option.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column(), row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        bool drawn = false;
        if (look_.OnDrawCell) {
            // The hook may change the pen, font or clip and still answer false; restoring the
            // painter keeps that out of the drawing below.
            painter->save();
            guarded([&] { drawn = look_.OnDrawCell(*painter, option.rect, col, row, selected); });
            painter->restore();
        }
        if (drawn) return;
        if (row < look_.FixedRows()) {
            painter->fillRect(option.rect, view_.palette().color(QPalette::Button));
            painter->setPen(view_.palette().color(QPalette::ButtonText));
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data().toString());
            return;
        }
        if (look_.ColorColumn() >= 0) {
            std::string colour;
            fromQt(index.siblingAtColumn(look_.ColorColumn()).data().toString(), colour);
            int64_t number = 0;
            // The lowest byte is red: 255 fills with (255, 0, 0), and 16711680, which is 0xFF0000,
            // with (0, 0, 255). Bits above the third byte are dropped.
            const bool known = plat::TryStrToInt64(colour, number);
            const QColor fill = known ? QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF))
                                      : QColor(Qt::white);
            painter->fillRect(option.rect, fill);
            painter->setPen(fill == QColor(Qt::white) ? Qt::black : Qt::white);
            painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    QTableView &view_;
    const GridLook &look_;
};

// The widths of texts in a font, each measured once. When the font gives
// every digit the same advance, alone, beside each other and beside a
// text's other characters, a text of printable ASCII is as wide as the same
// text with each digit a '0' ("10:04:31" as "00:00:00"), and only that one
// is measured. The advances are compared in the font's own fractions, as
// the width of a whole text is summed before it is rounded.
class TextWidths {
public:
    // Compares the ten digits and their hundred pairs with "0" and "00", stopping at the first
    // difference. The pairs are needed because kerning can change the width of two digits set
    // together.
    explicit TextWidths(const QFont &font) : metrics_(font), exact_(font)
    {
        digitsAlike_ = true;
        const qreal one = exact_.horizontalAdvance(QStringLiteral("0"));
        const qreal pair = exact_.horizontalAdvance(QStringLiteral("00"));
        for (char a = '0'; a <= '9' && digitsAlike_; ++a) {
            digitsAlike_ = exact_.horizontalAdvance(QString(QLatin1Char(a))) == one;
            for (char b = '0'; b <= '9' && digitsAlike_; ++b)
                digitsAlike_ = exact_.horizontalAdvance(two(a, b)) == pair;
        }
    }

    int of(const QString &text)
    {
        // Digits alone, as ids are, are as wide as as many '0's.
        if (digitsAlike_ && std::all_of(text.begin(), text.end(), isDigit)) {
            // The length is the index: "12345" uses slot 5, which is filled by measuring "00000".
            // An empty text uses slot 0.
            if (std::size_t(text.size()) >= digitRuns_.size())
                digitRuns_.resize(std::size_t(text.size()) + 1, -1);
            // The reference survives the call below because the two-argument of() leaves
            // digitRuns_ alone. Passing false skips pattern(), as a run of zeros is already its
            // own pattern.
            int &width = digitRuns_[std::size_t(text.size())];
            if (width < 0)
                width = of(QString(text.size(), QLatin1Char('0')), false);
            return width;
        }
        return of(text, true);
    }

private:
    int of(const QString &text, bool patterned)
    {
        // Texts with the same pattern share one entry: "23:59" and "10:04" both look up "00:00".
        const QString key = patterned ? pattern(text) : text;
        const auto known = widths_.constFind(key);
        if (known != widths_.constEnd())
            return *known;
        return *widths_.insert(key, metrics_.horizontalAdvance(key));
    }

    static QString two(char a, char b)
    {
        const char both[] = {a, b};
        return QString::fromLatin1(both, 2);
    }
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    // The text with its digits as '0' where that keeps its width; else the
    // text itself.
    QString pattern(const QString &text)
    {
        if (!digitsAlike_)
            return text;
        QString key = text;
        for (qsizetype i = 0; i < key.size(); ++i) {
            const QChar c = key[i];
            // This check also keeps the casts to char below lossless.
            if (c.unicode() < 0x20 || c.unicode() > 0x7E)
                return text;
            if (isDigit(c)) {
                key[i] = QLatin1Char('0');
                continue;
            }
            // Only a character touching a digit is tested: in "A-12" that is the '-' and not the
            // 'A', and the key becomes "A-00".
            const bool besideDigit = (i > 0 && isDigit(text[i - 1])) || (i + 1 < key.size() && isDigit(text[i + 1]));
            if (besideDigit && !digitsAlikeBeside(char(c.unicode())))
                return text;
        }
        return key;
    }

    // Whether every digit is as wide before C, and after it.
    bool digitsAlikeBeside(char c)
    {
        const auto known = beside_.constFind(c);
        if (known != beside_.constEnd())
            return *known;
        const qreal before = exact_.horizontalAdvance(two('0', c));
        const qreal after = exact_.horizontalAdvance(two(c, '0'));
        bool alike = true;
        for (char d = '1'; d <= '9' && alike; ++d)
            alike = exact_.horizontalAdvance(two(d, c)) == before &&
                    exact_.horizontalAdvance(two(c, d)) == after;
        return *beside_.insert(c, alike);
    }

    QFontMetrics metrics_;
    QFontMetricsF exact_;
    bool digitsAlike_;
    QHash<char, bool> beside_;
    QHash<QString, int> widths_;
    // The width of a text of digits alone by its length; -1 not yet measured.
    std::vector<int> digitRuns_;
};

} // namespace

GridLook::GridLook(QTableView &view, int fixedRows) : view_(view), fixedRows_(fixedRows)
{
    // The view is the painter's QObject parent and deletes it; setItemDelegate itself takes no
    // ownership.
    view_.setItemDelegate(new CellPainter(view_, *this));
}

GridLook::~GridLook()
{
    // Only a grid with title rows cuts its header off from the model's signals; without a model
    // there is nothing to disconnect.
    if (fixedRows_ > 0 && view_.model()) QObject::disconnect(view_.model(), nullptr, view_.horizontalHeader(), nullptr);
}

void GridLook::setColorColumn(int col)
{
    // The old column is shown before the new one is hidden, so passing the same column again
    // leaves it hidden, and -1 just brings it back.
    if (colorColumn_ >= 0) view_.setColumnHidden(colorColumn_, false);
    colorColumn_ = col;
    if (col >= 0) view_.setColumnHidden(col, true);
    // No model signal announces the new fill, so the repaint is asked for here.
    view_.viewport()->update();
}

void GridLook::keepFixedRowsInSight()
{
    if (fixedRows_ > 0) {
        view_.setHorizontalHeader(new FixedRowsHeader(view_, fixedRows_));
        // A widget added to a parent already on screen stays hidden until it is shown.
        view_.horizontalHeader()->show();
    } else {
        view_.horizontalHeader()->hide();
    }
}

void GridLook::FitColumnsToTexts()
{
    const QAbstractItemModel *model = view_.model();
    if (!model) return;
    TextWidths widths(view_.font());
    for (int col = 0; col < model->columnCount(); ++col) {
        // Giving a column of width 0 a new width would bring it into sight.
        if (view_.isColumnHidden(col) || view_.columnWidth(col) <= 0)
            continue;
        // Starting from the present width means a column is not narrowed: at width 50, a text 60
        // wide gives 66, while one 40 wide needs 46 and leaves 50.
        int widest = view_.columnWidth(col);
        const auto fit = [&](const QString &text) {
            if (!text.isEmpty())
                widest = std::max(widest, widths.of(text) + kCellMargin);
        };
        // ColumnTexts is unrelated to Qt's model class, so the cast succeeds only for a model that
        // derives from both. The callback refers to locals of this loop and must not be kept after
        // the call.
        if (const auto *named = dynamic_cast<const ColumnTexts *>(model)) {
            named->EachTextOfColumn(col, fit);
        } else {
            for (int row = 0; row < model->rowCount(); ++row)
                fit(model->index(row, col).data().toString());
        }
        view_.setColumnWidth(col, widest);
    }
}

} // namespace ui
