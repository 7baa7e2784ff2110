/*
 * Supplies what the SAM6500 prints share: the poll header in the title band and helpers to read
 * row values and the machine's program tables. The constructor places named labels with stand-by
 * captions, and the title band's handler finds them by name at print time and fills them from the
 * "AllPolls" row. Derived prints add their own bands and call the helpers from their handlers. Two
 * data sources are in play: the header reads "AllPolls", while FieldValue reads the report's own
 * rows.
 */
#include "models/sam6500/print/print_base.h"

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace sam6500 {

// Byte r - 1 of State belongs to register r. For bytes 1, 0, 3 and bit 0 the line starts with "
// 1", three blanks and "  3"; for bit 1 just register 3 shows.
std::string RegisterStateLine(const std::string &State, int Bit)
{
    std::string line;
    for (int r = 1; r <= 16; ++r) {
        // The length test must come first: a State shorter than 16 bytes is then not read past its
        // end, and the registers without a byte print as blanks.
        const bool set = std::size_t(r) <= State.size() && (static_cast<unsigned char>(State[std::size_t(r - 1)]) >> Bit) & 1;
        const std::string number = std::to_string(r);
        line += set ? std::string(3 - number.size(), ' ') + number : std::string(3, ' ');
    }
    return line;
}

} // namespace sam6500

namespace {

// The rows of the poll's transaction and register states, one under the other
// below the base title band's identification rows.
constexpr double kBaseLabelLeft = 0;
constexpr double kBaseValueLeft = 110;
constexpr double kBaseRowsTop = 98;
constexpr double kBaseLineHeight = 14;

} // namespace

TQrEcrRpt6500::TQrEcrRpt6500(tEcrRpt &Owner, const char *Title) : TQrEcrRpt(Owner)
{
    QuickRep.ReportTitle = Title;
    // Six rows of 14 run from 98 to 182, and one spare line makes the band 196 high.
    double top = kBaseRowsTop;
    TitleBand1.label("Transaction Num:", kBaseLabelLeft, top).bold().named("lblTransNum1");
    TitleBand1.field("Misc Info 1", kBaseValueLeft, top).from("AllPolls").named("dbTransNum");
    top += kBaseLineHeight;
    TitleBand1.label("Pre-Polled:", kBaseLabelLeft, top).bold().named("lblPrePoll1");
    TitleBand1.label("Pre-Polled", kBaseValueLeft, top).named("lblPrePoll2");
    top += kBaseLineHeight;
    TitleBand1.label("Polled Reg.", kBaseLabelLeft, top).bold().named("lblPoldRegTtl");
    TitleBand1.label("lblPolledReg", kBaseValueLeft, top).named("lblPolledReg");
    top += kBaseLineHeight;
    const struct {
        const char *title, *titleName, *line;
    } states[] = {{"In Range", "lblInReange", "lblInIRC2"},
                  {"Pre-Polled", "lblPrePolledTerms", "lblInIRC3"},
                  {"Prev Z", "lblPrevZ", "lblInIRC4"}};
    // The names in this table are what the title handler looks up, so a changed name leaves the
    // "In IRC" caption in print.
    for (const auto &s : states) {
        TitleBand1.label(s.title, kBaseLabelLeft, top).bold().named(s.titleName);
        TitleBand1.label("In IRC", kBaseValueLeft, top).named(s.line);
        top += kBaseLineHeight;
    }
    TitleBand1.Height = top + kBaseLineHeight;
}

double TQrEcrRpt6500::FieldValue(const std::string &Field) const
{
    return QuickRep.dataSet()->field(Field).asFloat();
}

db::Table *TQrEcrRpt6500::ProgramTable(const std::string &ClassName) const
{
    // Null comes back both when the report's owner is not a tEcr and when it lacks the program, so
    // callers must test the result.
    auto *model = dynamic_cast<tEcr *>(Owner().Owner());
    tEcrPrg *prg = model ? model->FindPrg(ClassName) : nullptr;
    return prg ? &prg->OpenPrgTable() : nullptr;
}

bool TQrEcrRpt6500::Consolidated() const
{
    const print::RowSource *poll = QuickRep.namedDataSet("AllPolls");
    // A print without an "AllPolls" data set counts as not consolidated.
    return poll && poll->field("Misc Info 3").asFloat() == -1;
}

void TQrEcrRpt6500::TitleBand1BeforePrint(print::Band &Sender, bool &PrintBand)
{
    // The framework's own title work runs first, and is done even when there is no poll to read.
    TQrEcrRpt::TitleBand1BeforePrint(Sender, PrintBand);
    const print::RowSource *poll = QuickRep.namedDataSet("AllPolls");
    if (!poll)
        return;
    // Skips a name the band does not have, so a print may do without some of these labels.
    const auto set = [&](const char *Name, const std::string &Caption) {
        if (print::Element *e = Sender.find(Name))
            e->Caption = Caption;
    };
    set("lblPrePoll2", poll->field("Misc Info 2").asFloat() != 0 ? "Pre-Polled Report" : "Only PC/Modem Reg.");
    const double polled = poll->field("Misc Info 3").asFloat();
    set("lblPolledReg", polled == -1 ? "CONSOLIDATION" : std::to_string(std::int64_t(polled)));
    const std::string state = poll->field("Misc Data 1").asString();
    set("lblInIRC2", sam6500::RegisterStateLine(state, 0));
    set("lblInIRC3", sam6500::RegisterStateLine(state, 1));
    set("lblInIRC4", sam6500::RegisterStateLine(state, 2));
}
