/*
 * Lays a report out as one worksheet, in two passes over the rows textRows() returns. The first
 * pass collects the anchors of the texts on all pages and derives the shared columns from them, so
 * a column means the same on every page. The second writes the cells, as numbers where
 * parseNumber() accepts the text, and tracks the widest text of each column. Workbook owns the
 * library's handle, and only its close() reports whether the file was written.
 */
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"
#include "platform/print/export_writers.h"
#include "platform/print/text_rows.h"

namespace print {

namespace {

// Anchors closer than this share a column.
constexpr double kColumnTolerance = 4;

// A printed number ("$1,234.50", "-12", "1,000") as a value and the Excel
// format that prints it the same way; false for any other text. Texts with
// leading zeros ("0005") stay texts.
bool parseNumber(const std::string &text, double &value, std::string &format)
{
    size_t i = 0;
    // The minus sign is accepted only before the dollar sign: "-$5" is a number, "$-5" stays text.
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    const bool dollar = i < text.size() && text[i] == '$';
    if (dollar)
        ++i;
    std::string digits;
    bool comma = false;
    // Is -1 until the point is met and then counts the digits after it, so a second point, or a
    // comma after the point, makes the whole a text.
    int decimals = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (decimals >= 0)
                ++decimals;
        } else if (c == ',' && decimals < 0 && !digits.empty()) {
            comma = true;
        } else if (c == '.' && decimals < 0) {
            digits += c;
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits.empty() || digits == ".")
        return false;
    const size_t point = digits.find('.');
    const size_t wholeDigits = point == std::string::npos ? digits.size() : point;
    // A single zero before the point passes, so "0.50" is a number while "0005" is not.
    if (wholeDigits > 1 && digits[0] == '0')
        return false;
    value = std::stod(digits[0] == '.' ? "0" + digits : digits) * (negative ? -1 : 1);
    // Below 1,000 a text cannot show whether it was grouped; grouping keeps a
    // column of amounts in one format.
    const bool grouped = comma || wholeDigits < 4;
    // "$1,234.50" gives 1234.5 with "$#,##0.00". "1234" shows four digits and no comma, so it gets
    // plain "0", while "12" gets "#,##0".
    format = std::string(dollar ? "$" : "") + (grouped ? "#,##0" : "0");
    if (decimals > 0)
        format += "." + std::string(decimals, '0');
    return true;
}

bool repeatedOnEveryPage(const PrintedBand &band)
{
    return band.kind == BandKind::PageHeader || band.kind == BandKind::ColumnHeader;
}

// Holds the open workbook and the formats made for it. Call close() once when all cells are
// written; after it the sheet and formats must not be used, since the library frees them with the
// workbook.
class Workbook {
public:
    explicit Workbook(const std::string &path) : path_(path), book_(workbook_new(path.c_str()))
    {
        if (!book_)
            throw EReportError(cannotWrite(path));
        sheet_ = workbook_add_worksheet(book_, "Report");
    }
    ~Workbook()
    {
        // Reached with a workbook still open only when close() was not called, as when an
        // exception leaves writeXlsx(); the result is ignored because a destructor should not
        // throw.
        if (book_)
            workbook_close(book_);
    }

    lxw_format *format(const Font &font, const std::string &numberFormat)
    {
        // One format is shared by all cells alike in bold, italic and number format. The two flags
        // take one character each, so keys cannot run together: bold with "#,##0" is "10#,##0".
        const std::string key = std::to_string(font.bold) + std::to_string(font.italic) + numberFormat;
        lxw_format *&f = formats_[key];
        if (!f) {
            f = workbook_add_format(book_);
            if (font.bold)
                format_set_bold(f);
            if (font.italic)
                format_set_italic(f);
            if (!numberFormat.empty())
                format_set_num_format(f, numberFormat.c_str());
        }
        return f;
    }

    void close()
    {
        const lxw_error error = workbook_close(book_);
        // Cleared before the error check, because workbook_close() frees the workbook even when it
        // fails and the destructor would otherwise close it again.
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            throw EReportError(cannotWrite(path_));
    }

    lxw_worksheet *sheet() const { return sheet_; }

private:
    std::string path_;
    lxw_workbook *book_;
    lxw_worksheet *sheet_ = nullptr;
    std::map<std::string, lxw_format *> formats_;
};

} // namespace

// One row per printed row of texts, one column per place texts stand at; the
// page header and column header only from the first page, no page footers.
void writeXlsx(const Document &document, const std::string &path)
{
    std::vector<std::vector<TextRow>> pages;
    for (size_t i = 0; i < document.pages.size(); ++i)
        pages.push_back(textRows(document, document.pages[i], [i](const PrintedBand &band) {
            return band.kind != BandKind::PageFooter && (i == 0 || !repeatedOnEveryPage(band));
        }));

    std::vector<double> anchors;
    for (const auto &rows : pages)
        for (const TextRow &row : rows)
            for (const TextFragment &f : row.fragments)
                if (!f.rule)
                    anchors.push_back(f.anchor);
    std::sort(anchors.begin(), anchors.end());
    std::vector<double> columnStarts;
    // Each anchor is compared with its neighbour, not with the column's start, so close ones
    // chain: 10, 13, 16 and 50 give columns starting at 10 and 50, although 16 is 6 away from 10.
    for (size_t i = 0; i < anchors.size(); ++i)
        if (i == 0 || anchors[i] - anchors[i - 1] > kColumnTolerance)
            columnStarts.push_back(anchors[i]);
    auto columnOf = [&](double anchor) {
        // Finds the last column starting at or before the anchor: with starts 10 and 50, an anchor
        // of 16 gives column 0.
        return lxw_col_t(std::upper_bound(columnStarts.begin(), columnStarts.end(), anchor) - columnStarts.begin() - 1);
    };

    Workbook book(path);
    std::vector<size_t> widths(columnStarts.size(), 8);
    lxw_row_t r = 0;
    for (const auto &rows : pages)
        for (const TextRow &row : rows) {
            // Skipped without counting up r, so a ruled line leaves no empty row in the sheet.
            if (row.rule)
                continue;
            for (const TextFragment &f : row.fragments) {
                const lxw_col_t c = columnOf(f.anchor);
                const Font &font = document.fonts[f.font].font;
                double value;
                std::string numberFormat;
                if (parseNumber(f.text, value, numberFormat)) {
                    worksheet_write_number(book.sheet(), r, c, value, book.format(font, numberFormat));
                } else {
                    worksheet_write_string(book.sheet(), r, c, plat::cp1252ToUtf8(f.text).c_str(),
                                           book.format(font, {}));
                }
                // One character of room is added to the longest text; columns start at 8 and are
                // capped at 60 when the widths are set.
                widths[c] = std::max(widths[c], f.text.size() + 1);
            }
            ++r;
        }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(book.sheet(), lxw_col_t(c), lxw_col_t(c), double(std::min<size_t>(widths[c], 60)), nullptr);
    book.close();
}

} // namespace print
