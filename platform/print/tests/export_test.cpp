#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdint>
#include <zlib.h>
#include <string>

#include "platform/print/errors.h"
#include "platform/print/exports.h"
#include "platform/print/render.h"
#include "platform/print/tests/sample_report.h"
#include "testsupport/pdf_text.h"
#include "testsupport/temp_root.h"

using namespace print;

namespace {

// Returns an empty string when the file cannot be opened, so a missing export shows up as a failed
// text search.
std::string readFile(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// Each page must end with a form feed: "a\fb\f" gives two pages, and text after the last feed is
// dropped.
std::vector<std::string> splitPages(const std::string &text)
{
    std::vector<std::string> pages;
    size_t start = 0, end;
    while ((end = text.find('\f', start)) != std::string::npos) {
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pages;
}

// Reads a little-endian number of up to 4 bytes, starting from the highest: the bytes 34 12 (hex)
// give 0x12, then 0x1234. at() throws when the position lies past the end.
uint32_t le(const std::string &b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// One member of a zip archive (an .xlsx), found through the central directory.
std::string zipMember(const std::string &zip, const std::string &name)
{
    // Searched from the back, because the record that locates the central directory stands at the
    // end of the archive.
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos)
        return {};
    size_t at = le(zip, end + 16, 4);
    for (uint32_t n = le(zip, end + 10, 2); n > 0; --n) {
        const uint32_t method = le(zip, at + 10, 2), packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
        const uint32_t nameLength = le(zip, at + 28, 2);
        // Name, extra field and comment have variable lengths; together with the 46 fixed bytes
        // they lead to the next entry.
        const uint32_t skip = nameLength + le(zip, at + 30, 2) + le(zip, at + 32, 2);
        const uint32_t local = le(zip, at + 42, 4);
        // Compares the entry's full name, so a name that merely begins like the wanted one does
        // not match.
        if (zip.compare(at + 46, nameLength, name) == 0) {
            // The local header repeats the name and has an extra field of its own, whose length
            // can differ from the central one, so both lengths are read again here.
            const size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
            // Method 0 means stored without compression, so the bytes can be cut out as they are.
            if (method == 0)
                return zip.substr(data, size);
            std::string out(size, '\0');
            z_stream z{};
            // Negative window bits select raw deflate data, which is what zip members hold; the
            // default would expect a zlib header.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.data() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = size;
            // The output buffer already has the full unpacked size, so a single call with Z_FINISH
            // is enough.
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
            return out;
        }
        at += 46 + skip;
    }
    return {};
}

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    // Advancing by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(PrintExport, PdfHasThePagesAndTextsOfTheLayout)
{
    testsupport::TempRoot root;
    SampleReport sample(80);
    // The text is in the 8-bit code page, where é is the single byte E9; the PDF check below
    // expects its UTF-8 form, C3 A9.
    sample.rows.add({Value::ofInteger(4), Value::ofInteger(4001), Value::ofText("Caf\xe9 cr\xe8me"),
                     Value::ofFloat(1), Value::ofMoney(2)});
    const Document doc = sample.report.Prepare();
    ASSERT_EQ(doc.pages.size(), 3u);
    exportDocument(doc, ExportFormat::Pdf, "C:\\plu.pdf");
    const std::string path = root.host("plu.pdf");
    ASSERT_EQ(readFile(path).substr(0, 5), "%PDF-");

    const std::string text = testsupport::PdfText(path);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    const std::vector<std::string> pages = splitPages(text);
    // Stops the test on a wrong page count, since pages[2] is read further down.
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NE(pages[i].find("Page " + std::to_string(i + 1)), std::string::npos);
        EXPECT_NE(pages[i].find("of 3"), std::string::npos);
        EXPECT_NE(pages[i].find("PLU Code"), std::string::npos) << "column header on page " << i + 1;
    }
    EXPECT_NE(pages[0].find("PLU By Group Report"), std::string::npos);
    EXPECT_NE(pages[0].find("Date Printed: 3/5/2024 2:07:09 PM"), std::string::npos);
    EXPECT_NE(pages[0].find("$1,234.50"), std::string::npos);
    EXPECT_NE(pages[0].find("$1,238.00"), std::string::npos);
    EXPECT_EQ(text.find("Bread"), std::string::npos) << "the suppressed row";
    EXPECT_NE(pages[2].find("Caf\xc3\xa9 cr\xc3\xa8me"), std::string::npos) << "8-bit text reaches the PDF";
    EXPECT_NE(pages[2].find("TOTAL:"), std::string::npos);
    EXPECT_NE(pages[2].find("$4,484.25"), std::string::npos);
}

TEST(PrintExport, PlainTextPlacesTextsInColumns)
{
    SampleReport sample;
    const std::string text = documentText(sample.report.Prepare());
    // The figures add up by hand: 3.50 + 1,234.50 = 1,238.00 for group 1, and 4.25 more gives the
    // total of 1,242.25. The summary counts 4 rows although three detail lines print, because
    // suppressed rows are counted too.
    const std::string expected =
        "Date Printed: 3/5/2024 2:07:09 PM            PLU By Group                                       Page: 1\r\n"
        "PLU By Group Report\r\n"
        "PLU Code      Descriptor                                                         Count        Amount\r\n"
        "Group:   1\r\n"
        "1001          Apples                                                              2.00         $3.50\r\n"
        "1002          Pears                                                               1.50     $1,234.50\r\n"
        "Group 1 total:                                                                    3.50     $1,238.00\r\n"
        "Group:   2\r\n"
        "2002          Milk                                                                3.00         $4.25\r\n"
        "Group 2 total:                                                                    3.00         $4.25\r\n"
        "TOTAL:                                                                                     $1,242.25   4 rows\r\n"
        "Page 1 of 1\r\n";
    EXPECT_EQ(text, expected);
}

TEST(PrintExport, RtfHtmlSvgAndExcelCarryTheTexts)
{
    testsupport::TempRoot root;
    SampleReport sample(80);
    sample.rows.add({Value::ofInteger(4), Value::ofInteger(4001), Value::ofText("Caf\xe9"), Value::ofFloat(1),
                     Value::ofMoney(2)});
    const Document doc = sample.report.Prepare();
    ASSERT_EQ(doc.pages.size(), 3u);

    exportDocument(doc, ExportFormat::Rtf, "C:\\plu.rtf");
    const std::string rtf = readFile(root.host("plu.rtf"));
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    // Breaks stand between pages, so three pages have two.
    EXPECT_EQ(count(rtf, "\\page\n"), 2u);
    EXPECT_NE(rtf.find("\\tqr\\tx"), std::string::npos) << "right-aligned amounts stand on right tabs";
    EXPECT_NE(rtf.find("$1,234.50}"), std::string::npos);
    EXPECT_NE(rtf.find("Caf\\'e9"), std::string::npos);

    exportDocument(doc, ExportFormat::Html, "C:\\plu.html");
    const std::string html = readFile(root.host("plu.html"));
    EXPECT_EQ(count(html, "<div class=\"page\""), 3u);
    EXPECT_NE(html.find(">$1,234.50</span>"), std::string::npos);
    EXPECT_NE(html.find(">Caf\xc3\xa9</span>"), std::string::npos);
    EXPECT_NE(html.find("font-weight:bold"), std::string::npos);

    exportDocument(doc, ExportFormat::Svg, "C:\\plu.svg");
    // SVG export writes one file per page: the first keeps the given name and later ones get _2
    // and _3.
    for (const char *name : {"plu.svg", "plu_2.svg", "plu_3.svg"}) {
        const std::string svg = readFile(root.host(name));
        EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(svg)).isValid()) << name;
        EXPECT_NE(svg.find("PLU Code"), std::string::npos) << name;
    }
    EXPECT_NE(readFile(root.host("plu.svg")).find("Apples"), std::string::npos);
    // Three pages must not leave a fourth file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root.host("plu_4.svg"))));

    exportDocument(doc, ExportFormat::Excel, "C:\\plu.xlsx");
    const std::string xlsx = readFile(root.host("plu.xlsx"));
    const std::string sheet = zipMember(xlsx, "xl/worksheets/sheet1.xml");
    const std::string strings = zipMember(xlsx, "xl/sharedStrings.xml");
    const std::string styles = zipMember(xlsx, "xl/styles.xml");
    EXPECT_NE(strings.find(">Apples<"), std::string::npos);
    EXPECT_NE(strings.find(">Caf\xc3\xa9<"), std::string::npos);
    EXPECT_EQ(count(strings, ">PLU Code<"), 1u) << "the column header is written once";
    // The cell holds the plain number 1234.5; the dollar sign and the two decimals come from the
    // number format checked in the styles below.
    EXPECT_NE(sheet.find("<v>1234.5</v>"), std::string::npos) << "amounts are numbers";
    EXPECT_NE(sheet.find("<v>1001</v>"), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"$#,##0.00\""), std::string::npos);
}

TEST(PrintExport, UnwritableFilesAreReported)
{
    testsupport::TempRoot root;
    SampleReport sample;
    const Document doc = sample.report.Prepare();
    // Runs every export format against a folder that does not exist, so each writer has to turn
    // its own failure into an EReportError.
    for (const ExportFilter &f : exportFilters())
        EXPECT_THROW(exportDocument(doc, f.format, std::string("C:\\missing\\folder\\x") + f.extension), EReportError)
            << f.name;
}

// Rectangles and lines draw in their own pen colour, rectangles filled with
// their fill colour when they are filled.
TEST(ExportReport, ShapesDrawInTheirPenAndFillColours)
{
    Document doc;
    doc.pages.emplace_back();
    PrintedBand band;
    PrintedItem filled;
    filled.kind = ItemKind::Rectangle;
    filled.left = 10;
    filled.top = 10;
    filled.width = 40;
    filled.height = 40;
    // The stroke is centred on the box edge, so a width of 2 around x = 10 covers 9 to 11 and
    // fills pixel 10 completely. A width of 1 would cover it by half, and antialiasing would blend
    // the colour.
    filled.penWidth = 2;
    filled.penColor = 0x0000FF;
    filled.filled = true;
    filled.fillColor = 0x00FF00;
    band.items.push_back(filled);
    // The copy keeps the green fill colour, so the white inside checked below shows that the
    // filled flag decides and not the colour.
    PrintedItem outline = filled;
    outline.left = 60;
    outline.filled = false;
    outline.penColor = 0xFF0000;
    band.items.push_back(outline);
    doc.pages[0].bands.push_back(band);

    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // One image pixel equals one layout pixel here, so no scaling is needed. The document has no
    // fonts, which is fine as long as it holds no text.
    renderPage(painter, doc, 0);
    painter.end();
    // The mask drops the alpha byte, leaving 0xRRGGBB to compare with the item colours.
    EXPECT_EQ(image.pixel(30, 30) & 0xFFFFFF, 0x00FF00u);   // inside the filled one
    EXPECT_EQ(image.pixel(10, 30) & 0xFFFFFF, 0x0000FFu);   // its outline
    EXPECT_EQ(image.pixel(80, 30) & 0xFFFFFF, 0xFFFFFFu);   // the other stays empty inside
    EXPECT_EQ(image.pixel(60, 30) & 0xFFFFFF, 0xFF0000u);
}
