/*
 * Builds reports in memory, lays them out with Prepare and compares the resulting Document with
 * what is expected. Most checks read the document as text lines of the form "Kind: text | text";
 * those about position, page breaks, stretching and shapes look at the printed bands and their
 * items. Rows come from MemoryRows, from a lookup per master row or from the OnNeedData hook. Data
 * sources and captured variables are held by pointer or reference, so each test declares them
 * before the report and keeps them until Prepare is done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/clock.h"
#include "platform/print/errors.h"
#include "platform/print/report.h"
#include "platform/print/row_source.h"
#include "platform/print/text_metrics.h"
#include "platform/print/tests/sample_report.h"

using namespace print;

namespace {

// Picks the lines whose start is the name of the kind; rfind with position 0 tests only the start
// of the line. The colon is part of the match, so SubDetail does not also pick up SubDetailHeader
// lines.
std::vector<std::string> linesOfKind(const Document &doc, BandKind kind)
{
    std::vector<std::string> out;
    for (const std::string &line : doc.lines())
        if (line.rfind(std::string(bandKindName(kind)) + ":", 0) == 0)
            out.push_back(line);
    return out;
}

// Numbers run from 1 to count and the group goes up after every perGroup rows. With 100 and 30,
// rows 1 to 30 are group 1 and rows 91 to 100 are group 4, since (91 - 1) / 30 + 1 = 4. perGroup
// must not be zero.
MemoryRows numberedRows(int count, int perGroup)
{
    MemoryRows rows({"Group", "Number"});
    for (int i = 1; i <= count; ++i)
        rows.add({Value::ofInteger((i - 1) / perGroup + 1), Value::ofInteger(i)});
    return rows;
}

} // namespace

TEST(PrintLayout, GroupedReportLaysOutIntoTheExpectedLines)
{
    SampleReport sample;
    const Document doc = sample.report.Prepare();
    ASSERT_EQ(doc.pages.size(), 1u);
    // The sample sets a manual clock, which fixes the print date. Its row 2001 has zero count and
    // amount and is held back by the detail's BeforePrint, so no line shows it, yet the summary
    // still counts 4 rows. The total is 3.50 + 1,234.50 + 4.25 = 1,242.25.
    const std::vector<std::string> expected = {
        "PageHeader: Date Printed: 3/5/2024 2:07:09 PM | PLU By Group | Page: 1",
        "Title: PLU By Group Report",
        "ColumnHeader: PLU Code | Descriptor | Count | Amount",
        "GroupHeader: Group: | 1",
        "Detail: 1001 | Apples | 2.00 | $3.50",
        "Detail: 1002 | Pears | 1.50 | $1,234.50",
        "GroupFooter: Group 1 total: | 3.50 | $1,238.00",
        "GroupHeader: Group: | 2",
        "Detail: 2002 | Milk | 3.00 | $4.25",
        "GroupFooter: Group 2 total: | 3.00 | $4.25",
        "Summary: TOTAL: | $1,242.25 | 4 rows",
        "PageFooter: Page 1 | of 1",
    };
    EXPECT_EQ(doc.lines(), expected);
}

TEST(PrintLayout, TextsStandWhereTheirElementsSay)
{
    SampleReport sample;
    const Document doc = sample.report.Prepare();
    const Page &page = doc.pages[0];
    const PrintedBand *detail = nullptr;
    // Keeps the first detail band of the page; the later ones are passed over once detail is set.
    for (const PrintedBand &b : page.bands)
        if (b.kind == BandKind::Detail && !detail)
            detail = &b;
    ASSERT_NE(detail, nullptr);
    const PrintedItem *amount = detail->item("qrAmount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->align, Align::Right);
    // The sample puts qrAmount at 700, 2 within its band. The left edge is therefore counted from
    // the page margin and the top from the band.
    EXPECT_DOUBLE_EQ(amount->left, doc.page.LeftMargin + 700);
    EXPECT_DOUBLE_EQ(amount->top, detail->top + 2);
    // The bands follow each other down the page from the top margin.
    EXPECT_DOUBLE_EQ(page.bands[0].top, doc.page.TopMargin);
    // The last band is left out because it is the page footer, which stands at the bottom of the
    // page and not directly under the band before it.
    for (size_t i = 1; i + 1 < page.bands.size(); ++i)
        EXPECT_DOUBLE_EQ(page.bands[i].top, page.bands[i - 1].top + page.bands[i - 1].height);
    // The page footer sits on the bottom margin.
    const PrintedBand &footer = page.bands.back();
    EXPECT_DOUBLE_EQ(footer.top + footer.height, doc.page.height() - doc.page.BottomMargin);
}

TEST(PrintLayout, AggregatesCountHiddenRowsUnlessTold)
{
    SampleReport sample;
    // The suppressed row no longer feeds the aggregates, so COUNT drops from 4 to 3. The sum stays
    // the same only because that row's amount is zero.
    sample.report.CountHiddenRows = false;
    const Document doc = sample.report.Prepare();
    EXPECT_EQ(linesOfKind(doc, BandKind::Summary), std::vector<std::string>{"Summary: TOTAL: | $1,242.25 | 3 rows"});
}

TEST(PrintLayout, PagesBreakWithHeadersFootersAndPageCount)
{
    // A hundred rows in groups of 30 are enough to fill at least three pages, with page breaks
    // falling inside open groups.
    MemoryRows rows = numberedRows(100, 30);
    Report r;
    r.setDataSet(&rows);
    // Page one then opens with the column header, while the later pages still open with the page
    // header.
    r.FirstPageHeader = false;
    r.addBand(BandKind::PageHeader, "ph").label("Continued", 0);
    r.addBand(BandKind::ColumnHeader, "ch").label("Number", 0).bold();
    Band &group = r.addGroup("Group", "grp");
    // A group that is still open at a page break prints its header again below the column header,
    // which is checked for each page after the first.
    group.ReprintOnNewPage = true;
    group.expr("'Group ' + Group", 0);
    r.addBand(BandKind::Detail, "det").field("Number", 0);
    group.addFooter("gf").expr("COUNT()", 0);
    Band &footer = r.addBand(BandKind::PageFooter, "pf");
    footer.sysData(SysData::PageNumber, 0).Caption = "Page ";
    footer.sysData(SysData::PageCount, 100).Caption = "of ";
    const Document doc = r.Prepare();

    ASSERT_GE(doc.pages.size(), 3u);
    // Bands other than the page footer must end at least 20 above the bottom margin, which leaves
    // the strip that the footer prints in.
    const double bottom = doc.page.height() - doc.page.BottomMargin - 20;
    int details = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const auto &bands = doc.pages[p].bands;
        ASSERT_FALSE(bands.empty());
        EXPECT_EQ(bands.back().kind, BandKind::PageFooter);
        // The first page already has to show the final number of pages, although that number is
        // known only when the last row has been laid out.
        EXPECT_EQ(bands.back().texts(),
                  (std::vector<std::string>{"Page " + std::to_string(p + 1), "of " + std::to_string(doc.pages.size())}));
        EXPECT_EQ(bands.front().kind, p == 0 ? BandKind::ColumnHeader : BandKind::PageHeader);
        if (p > 0) {
            EXPECT_EQ(bands[1].kind, BandKind::ColumnHeader);
            EXPECT_EQ(bands[2].kind, BandKind::GroupHeader) << "the open group is named again";
        }
        for (const PrintedBand &b : bands) {
            if (b.kind != BandKind::PageFooter) {
                EXPECT_LE(b.top + b.height, bottom + 1e-9);
            }
            // The comparison adds 1 for a detail band and 0 for others. A total of 100 shows that
            // no row is lost or printed twice at a page break.
            details += b.kind == BandKind::Detail;
        }
    }
    EXPECT_EQ(details, 100);
    // COUNT starts again with each group, and the page breaks in between do not disturb it: three
    // full groups of 30 and the 10 rows left over.
    EXPECT_EQ(linesOfKind(doc, BandKind::GroupFooter),
              (std::vector<std::string>{"GroupFooter: 30", "GroupFooter: 30", "GroupFooter: 30", "GroupFooter: 10"}));
}

TEST(PrintLayout, ForceNewPageAndLastPageFooter)
{
    // Rows 1 and 2 form the first group, rows 3 and 4 the second, so one forced break gives two
    // pages.
    MemoryRows rows = numberedRows(4, 2);
    Report r;
    r.setDataSet(&rows);
    r.LastPageFooter = false;
    Band &group = r.addGroup("Group");
    group.ForceNewPage = true;
    group.expr("Group", 0);
    r.addBand(BandKind::Detail).field("Number", 0);
    r.addBand(BandKind::PageFooter).label("more follows", 0);
    const Document doc = r.Prepare();
    ASSERT_EQ(doc.pages.size(), 2u) << "the first group starts on the empty first page";
    // Calling back() on an empty vector is undefined, so the assertion has to stop the test first.
    ASSERT_FALSE(doc.pages[0].bands.empty());
    EXPECT_EQ(doc.pages[0].bands.back().kind, BandKind::PageFooter);
    ASSERT_FALSE(doc.pages[1].bands.empty());
    EXPECT_NE(doc.pages[1].bands.back().kind, BandKind::PageFooter);
}

TEST(PrintLayout, NestedGroupsCloseInnerFootersFirstAndShowTheirLastRow)
{
    // Dept stays "B" from the third row to the fourth while Store changes. The inner group must
    // close and open again because the outer one does, even though its own value is the same.
    MemoryRows rows({"Store", "Dept", "Amount"});
    rows.add({Value::ofInteger(1), Value::ofText("A"), Value::ofFloat(1)});
    rows.add({Value::ofInteger(1), Value::ofText("A"), Value::ofFloat(2)});
    rows.add({Value::ofInteger(1), Value::ofText("B"), Value::ofFloat(4)});
    rows.add({Value::ofInteger(2), Value::ofText("B"), Value::ofFloat(8)});
    Report r;
    r.setDataSet(&rows);
    Band &store = r.addGroup("Store");
    store.field("Store", 0);
    Band &dept = r.addGroup("Dept");
    dept.field("Dept", 20);
    r.addBand(BandKind::Detail).field("Amount", 40);
    dept.addFooter().expr("'Dept ' + Dept + ': ' + SUM(Amount)", 20);
    store.addFooter().expr("'Store ' + Store + ': ' + SUM(Amount)", 0);
    // A footer prints after the next row has shown the change but still names the group it closes:
    // "Dept A" appears although the new row holds B. The sums are 1 + 2 = 3 for Dept A, 4 for Dept
    // B, and 7 for Store 1.
    const std::vector<std::string> expected = {
        "GroupHeader: 1", "GroupHeader: A", "Detail: 1", "Detail: 2", "GroupFooter: Dept A: 3",
        "GroupHeader: B", "Detail: 4", "GroupFooter: Dept B: 4", "GroupFooter: Store 1: 7",
        "GroupHeader: 2", "GroupHeader: B", "Detail: 8", "GroupFooter: Dept B: 8", "GroupFooter: Store 2: 8",
    };
    EXPECT_EQ(r.Prepare().lines(), expected);
}

TEST(PrintLayout, ChildBandsRunWhetherOrNotTheirParentPrinted)
{
    MemoryRows rows({"Name", "Slot1", "Slot2"});
    rows.add({Value::ofText("Ann"), Value::ofInteger(0), Value::ofInteger(5)});
    rows.add({Value::ofText("Bob"), Value::ofInteger(3), Value::ofInteger(0)});
    Report r;
    r.setDataSet(&rows);
    Band &detail = r.addBand(BandKind::Detail, "heading");
    detail.field("Name", 0);
    // The parent is held back on every row, so whatever is printed comes from the children alone.
    detail.BeforePrint = [](Band &, bool &print) { print = false; };
    Band &slot1 = detail.addChild("slot1");
    slot1.field("Slot1", 20);
    Band &slot2 = slot1.addChild("slot2");
    slot2.field("Slot2", 20);
    std::vector<std::string> seen;
    for (Band *b : {&slot1, &slot2}) {
        const std::string field = b == &slot1 ? "Slot1" : "Slot2";
        // field is captured by value because it ends with each pass of the loop, before Prepare
        // calls the hook. The other captures are references to locals that last through Prepare.
        b->BeforePrint = [&seen, &detail, field, &rows](Band &band, bool &print) {
            seen.push_back(band.Name + (detail.Printed() ? "+" : "-"));
            // A zero slot is not printed. Ann has 0 and 5 and so prints only slot2; Bob has 3 and
            // 0 and prints only slot1.
            print = rows.field(field).number != 0;
        };
    }
    EXPECT_EQ(r.Prepare().lines(), (std::vector<std::string>{"Child: 5", "Child: 3"}));
    // Both hooks run for each row, slot2's even when its own parent slot1 was held back. The minus
    // sign records that the detail band was not printed by then.
    EXPECT_EQ(seen, (std::vector<std::string>{"slot1-", "slot2-", "slot1-", "slot2-"}));
}

TEST(PrintLayout, SubDetailRowsComeFromTheMasterRow)
{
    MemoryRows clerks({"Clerk"});
    clerks.add({Value::ofText("Ann")});
    clerks.add({Value::ofText("Bob")});
    clerks.add({Value::ofText("Cy")});
    // Bob gets no entry on purpose, to cover a master row without sub-rows. The map owns the row
    // sets and must live as long as the report uses them.
    std::map<std::string, std::unique_ptr<MemoryRows>> sales;
    sales["Ann"] = std::make_unique<MemoryRows>(std::vector<std::string>{"Amount"});
    sales["Ann"]->add({Value::ofFloat(1.5)});
    sales["Ann"]->add({Value::ofFloat(2)});
    sales["Cy"] = std::make_unique<MemoryRows>(std::vector<std::string>{"Amount"});
    sales["Cy"]->add({Value::ofFloat(10)});

    Report r;
    // The name given here is what lets the sub-detail expression reach the master row as
    // Clerks.Clerk.
    r.setDataSet(&clerks, "Clerks");
    Band &detail = r.addBand(BandKind::Detail);
    detail.field("Clerk", 0);
    Band &sub = detail.addSubDetail(
        [&]() -> RowSource * {
            // Reads the clerk of the current master row, so the answer changes from row to row.
            // For Bob it is null, and then neither the sub-detail header nor its footer prints.
            const auto it = sales.find(clerks.value(0).text);
            return it == sales.end() ? nullptr : it->second.get();
        },
        "Sales", "subSales");
    sub.field("Amount", 20).mask("0.00");
    // This COUNT carries on from one master row to the next, so Cy's only row is number 3 after
    // Ann's two. The SUM in the footer starts again for each master row: 3.50 for Ann, then 10.00
    // for Cy.
    sub.expr("Clerks.Clerk + ' #' + COUNT()", 100);
    sub.addHeader().label("Sales", 20);
    sub.addFooter().expr("SUM(Amount)", 20).mask("0.00");
    r.addBand(BandKind::Summary).expr("COUNT()", 0);
    const std::vector<std::string> expected = {
        "Detail: Ann", "SubDetailHeader: Sales", "SubDetail: 1.50 | Ann #1", "SubDetail: 2.00 | Ann #2",
        "SubDetailFooter: 3.50", "Detail: Bob", "Detail: Cy", "SubDetailHeader: Sales", "SubDetail: 10.00 | Cy #3",
        "SubDetailFooter: 10.00", "Summary: 3",
    };
    EXPECT_EQ(r.Prepare().lines(), expected)
        << "sub-detail aggregates count the sub-detail's rows; the summary counts the report's own rows";
}

TEST(PrintLayout, OnNeedDataFeedsRowsThroughCaptions)
{
    const std::vector<std::string> scripts = {"Morning", "Noon", "Night"};
    Report r;
    r.ReportTitle = "Script Listing";
    Band &detail = r.addBand(BandKind::Detail);
    Element &name = detail.label("", 0);
    size_t position = 0;
    // Setting position back to 0 is what allows a second Prepare; without it OnNeedData would
    // report no rows the next time.
    r.BeforePrint = [&](Report &, bool &printReport) {
        position = 0;
        printReport = !scripts.empty();
    };
    // Without a data set this hook supplies the rows. It runs before the detail prints, so the new
    // caption shows on that row. After the third script position equals the size, more becomes
    // false and the detail ends.
    r.OnNeedData = [&](bool &more) {
        more = position < scripts.size();
        if (more)
            name.Caption = scripts[position++];
    };
    r.addBand(BandKind::Summary).sysData(SysData::DetailCount, 0).Caption = "Scripts: ";
    EXPECT_EQ(r.Prepare().lines(),
              (std::vector<std::string>{"Detail: Morning", "Detail: Noon", "Detail: Night", "Summary: Scripts: 3"}));
    EXPECT_EQ(r.Prepare().lines().size(), 4u) << "a report prepares again from the start";
}

TEST(PrintLayout, EmptyReportsPrintNothingUnlessAsked)
{
    MemoryRows rows({"Number"});
    Report r;
    r.setDataSet(&rows);
    r.addBand(BandKind::Title).label("Log Table", 0);
    r.addBand(BandKind::ColumnHeader).label("Number", 0);
    r.addBand(BandKind::Detail).field("Number", 0);
    r.addBand(BandKind::Summary).expr("COUNT()", 0);
    EXPECT_TRUE(r.Prepare().pages.empty());
    // With no rows the title, the column header and a summary with a count of 0 now print, but
    // still no detail.
    r.PrintIfEmpty = true;
    EXPECT_EQ(r.Prepare().lines(),
              (std::vector<std::string>{"Title: Log Table", "ColumnHeader: Number", "Summary: 0"}));

    // With a row present and PrintIfEmpty still on, only the refusal in BeforePrint can keep the
    // document without pages.
    rows.add({Value::ofInteger(1)});
    r.BeforePrint = [](Report &, bool &printReport) { printReport = false; };
    EXPECT_TRUE(r.Prepare().pages.empty());
}

TEST(PrintLayout, WithoutRowsTheDetailPrintsOnce)
{
    // Neither a data set nor OnNeedData is given, so there is nothing to step through and the
    // detail runs a single time.
    Report r;
    r.addBand(BandKind::Detail).label("Only line", 0);
    EXPECT_EQ(r.Prepare().lines(), std::vector<std::string>{"Detail: Only line"});
}

TEST(PrintLayout, WrappedTextsStretchTheirBand)
{
    MemoryRows rows({"Text"});
    rows.add({Value::ofText("one two three four five six seven eight nine ten eleven twelve")});
    Report r;
    r.setDataSet(&rows);
    Band &detail = r.addBand(BandKind::Detail, {}, 16);
    // The width of 90 is far too narrow for the text, which forces several lines and more height
    // than the 16 the band was given.
    detail.field("Text", 0, 0, 90).wrap().named("txt");
    detail.Frame.Bottom = true;
    const Document doc = r.Prepare();
    const PrintedBand &band = doc.pages[0].bands[0];
    const PrintedItem *text = band.item("txt");
    ASSERT_NE(text, nullptr);
    // The wrapped lines are kept in one item with line feeds between them, so the number of lines
    // is one more than the number of line feeds.
    const size_t lines = std::count(text->text.begin(), text->text.end(), '\n') + 1;
    EXPECT_GE(lines, 3u);
    EXPECT_GT(band.height, 16);
    // The text stands at the top of its band, so the band grows to exactly the height of the text.
    EXPECT_DOUBLE_EQ(band.height, text->height);
    EXPECT_DOUBLE_EQ(text->height, doc.fonts[text->font].lineHeight * double(lines));
    const auto frame = std::find_if(band.items.begin(), band.items.end(),
                                    [](const PrintedItem &i) { return i.kind == ItemKind::Line; });
    ASSERT_NE(frame, band.items.end());
    EXPECT_DOUBLE_EQ(frame->top, band.top + band.height) << "the frame follows the stretched band";
}

TEST(PrintLayout, ShapesAndImagesBecomeItems)
{
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Report r;
    Band &detail = r.addBand(BandKind::Detail, {}, 40);
    detail.line(0, 0, 100).pen(2);
    detail.shape(Shape::VertLine, 200, 0, 10, 30);
    // This one shape becomes two line items, at 5 and at 5 + 20 = 25 below the band's top. That is
    // why seven elements give eight items.
    detail.shape(Shape::TopAndBottom, 300, 5, 50, 20);
    detail.shape(Shape::Rectangle, 400, 5, 50, 20);
    detail.shape(Shape::Ellipse, 500, 5, 50, 20);
    detail.image(logo, 600, 0, 0, 0);
    detail.image(logo, 650, 0, 32, 16);
    const Document doc = r.Prepare();
    const auto &items = doc.pages[0].bands[0].items;
    ASSERT_EQ(items.size(), 8u);
    const double x = doc.page.LeftMargin, y = doc.page.TopMargin;
    EXPECT_EQ(items[0].kind, ItemKind::Line);
    EXPECT_EQ(items[0].penWidth, 2);
    // The box starts at 200 and is 10 wide, so its middle is 200 + 10 / 2 = 205.
    EXPECT_DOUBLE_EQ(items[1].left, x + 205) << "a vertical line runs down the middle of its box";
    EXPECT_DOUBLE_EQ(items[1].height, 30);
    EXPECT_DOUBLE_EQ(items[2].top, y + 5);
    EXPECT_DOUBLE_EQ(items[3].top, y + 25);
    EXPECT_EQ(items[4].kind, ItemKind::Rectangle);
    EXPECT_EQ(items[5].kind, ItemKind::Ellipse);
    EXPECT_EQ(items[6].kind, ItemKind::Image);
    EXPECT_DOUBLE_EQ(items[6].width, 8) << "without a size an image keeps its own";
    EXPECT_DOUBLE_EQ(items[7].width, 32);
    EXPECT_EQ(doc.images.size(), 1u) << "a picture used twice is kept once";
}

TEST(PrintLayout, DesignedFontFamiliesPrintInDejaVu)
{
    TextMeasure measure;
    Font arial;
    arial.family = "Arial";
    arial.size = 10;
    // Copying after the size is set leaves the family as the only difference between the two
    // fonts.
    Font dejavu = arial;
    dejavu.family = "DejaVu Sans";
    EXPECT_EQ(measure.metrics(arial).lineHeight, measure.metrics(dejavu).lineHeight);
    EXPECT_EQ(measure.wrap(arial, "a few words to wrap", 40), measure.wrap(dejavu, "a few words to wrap", 40));
    // Names match without regard to case, and a family that has no replacement is returned as
    // given.
    EXPECT_EQ(printedFamily("courier new"), "DejaVu Sans Mono");
    EXPECT_EQ(printedFamily("Times New Roman"), "DejaVu Serif");
    EXPECT_EQ(printedFamily("DejaVu Serif"), "DejaVu Serif");
}

TEST(PrintLayout, FieldsOfANamedDataSetShowItsCurrentRow)
{
    MemoryRows polls({"Machine Id", "Misc Info 3"});
    polls.add({Value::ofInteger(17), Value::ofInteger(-1)});
    // Puts polls on its one row before the report starts; the report steps through rows, and polls
    // is there only to be looked up.
    polls.first();
    MemoryRows rows({"Amount"});
    rows.add({Value::ofFloat(1)});
    Report r;
    r.setDataSet(&rows);
    r.addDataSet("AllPolls", &polls);
    Band &header = r.addBand(BandKind::PageHeader);
    Element &caption = header.label("Machine ID:", 16);
    header.field("Machine Id", 128).from("AllPolls");
    // The hook runs before the band's texts are taken, so the changed caption prints on this same
    // header.
    header.BeforePrint = [&](Band &, bool &) {
        if (polls.field("Misc Info 3").number == -1)
            caption.Caption = "First Store:";
    };
    r.addBand(BandKind::Detail).expr("IF(AllPolls.Machine Id = 17, 'yes', 'no')", 0);
    EXPECT_EQ(r.Prepare().lines(), (std::vector<std::string>{"PageHeader: First Store: | 17", "Detail: yes"}));
}

TEST(PrintLayout, StructureAndFieldFaultsAreReported)
{
    MemoryRows rows({"Amount"});
    rows.add({Value::ofFloat(1)});
    {
        Report r;
        r.setDataSet(&rows);
        // The misspelled name is accepted here and refused by Prepare, when it is looked up in the
        // data set.
        r.addBand(BandKind::Detail).field("Amuont", 0);
        EXPECT_THROW(r.Prepare(), EReportError);
    }
    {
        Report r;
        r.setDataSet(&rows);
        r.addBand(BandKind::Detail).expr("SUM(Amount", 0);
        EXPECT_THROW(r.Prepare(), EReportError);
    }
    {
        Report r;
        r.addBand(BandKind::Detail);
        EXPECT_THROW(r.addBand(BandKind::Detail), EReportError);
        EXPECT_THROW(r.addBand(BandKind::Child), EReportError);
        Band &title = r.addBand(BandKind::Title);
        EXPECT_THROW(title.addFooter(), EReportError);
        // Changing the type directly goes around the check in addBand, so Prepare has to find the
        // second detail band itself.
        title.BandType = BandKind::Detail;
        EXPECT_THROW(r.Prepare(), EReportError) << "two detail bands after a change of type";
    }
    {
        Report r;
        r.addBand(BandKind::Detail).field("Amount", 0).from("Nowhere");
        EXPECT_THROW(r.Prepare(), EReportError);
    }
}
