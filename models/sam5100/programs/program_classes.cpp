/*
 * Describes each SAM5100 program in one row: its address, record and block size, what can be done
 * with it, its forms, table and layout. A single macro list ties the classes to these rows and
 * yields both the class definitions and the table published as kSam5100Programs. Four programs
 * also get a Maintain that names the descriptor program to copy from and the key column shared
 * with it.
 */
#include <vector>

#include "framework/ecr.h"
#include "framework/sale_lists.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5100/programs/records.h"
#include "models/sam5100/programs/tables.h"

// The family's program class list: one row per program class.
namespace {

using namespace sam5100;

constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint, NotAll = EcrPrgNotSendAll;
constexpr const char *Grid = "TFrmEcrPrgMntGrd";
// The register's groups and taxes, numbered from 1 by their place.
constexpr std::int32_t kGroups = 20, kTaxes = 4;

// Kept from the descriptor programs and by this system only.
const char *const descriptorLocal[] = {"Descriptor"};

// The flag names come from kPluStatusFlags, so a flag added there is listed here too. The static
// vector stays alive for the row that refers to it.
const std::vector<const char *> &pluCoded()
{
    static const std::vector<const char *> columns = [] {
        std::vector<const char *> c = {"Price", "PLU Type"};
        for (const TPluStatusFlag &f : kPluStatusFlags)
            c.push_back(f.Column);
        return c;
    }();
    return columns;
}
// The dates are set on this side and have no place in the register's record.
const char *const pluLocal[] = {"Descriptor", "DtAdded", "DtDeleted", "DtModified"};
const char *const functionKeysCoded[] = {"Status"};
// The star stands for the key numbers that MacroKeyColumn writes, as in "Key 01".
const char *const macroCoded[] = {"Key *"};
// The columns that tEcrPrgSam5100SysOptions converts itself, because a 0 from the register can
// stand for another value.
const char *const sysOptionsCoded[] = {"Curr Sym", "Drawer Open", "Feed Lines", "Default Level"};
const char *const taxCoded[] = {"Tax Type", "First Amount", "Non Taxable Amount", "Last Non Repeat Break",
                                "Diff Repeat Break", "Non Repeat Break Count", "Repeat Break Count", "Break *",
                                "Tax Rate"};

// Codes 0 to 9 at 100 records each give room for 1000 PLUs. A transfer is up to ten blocks of 10 x
// 12 = 120 bytes.
const TPrgInfo plu{
    .PrgName = "PLU", .Code = {0, 0, 1}, .WhichCodeIncs = 1, .MaxNumForInc = 9, .RecSize = 12, .RecsInBlk = 10,
    .Caps = S | R | M, .FormClass = "TfrmEcrPrgSam5100PluGrd", .DetailForm = "TfrmEcrPrgSam5100PLU",
    .GrdRptForm = "TFrmEcrPrgSam5100PLUQr", .Table = PluTable, .Layout = kPluRecord, .NumberColumn = "PLU Number",
    .CodedColumns = pluCoded(), .LocalColumns = pluLocal};

// Split into transfers like the PLU program, but a different address byte counts them. There is no
// maintenance flag, because the texts are edited through the PLU program's Maintain.
const TPrgInfo pluDesc{
    .PrgName = "PLU Descriptors", .Code = {1, 0, 2}, .WhichCodeIncs = 2, .MaxNumForInc = 9, .RecSize = 12,
    .RecsInBlk = 10, .Caps = S | R, .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5100PLUDescFm",
    .GrdRptForm = "TFrmEcrPrgSam5100PLUDescQr", .Table = PluDescTable, .Layout = kDescriptorRecord,
    .NumberColumn = "PLU Number"};

// Has no address and no record size, since it does not travel. The PLU program finds it by class
// name when it sends and takes the sale prices from its table.
const TPrgInfo pluSale{
    .PrgName = "PLU Sale", .RecSize = 0, .RecsInBlk = 1, .Caps = M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam5100PLUSale", .Table = SaleListTable};

const TPrgInfo cashier{
    .PrgName = "Cashier", .Code = {0, 0, 5}, .RecSize = 5, .RecsInBlk = 15, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100CashierFm", .GrdRptForm = "TFrmEcrPrgSam5100CashierQr", .Table = CashierTable,
    .Layout = kCashierRecord, .NumberColumn = "Clerk Num", .LocalColumns = descriptorLocal};

// The descriptor programs share the third address byte 2 and differ in the first: 1 for PLUs, 2
// for cashiers, 3 for groups and 4 for function keys.
const TPrgInfo cashierDesc{
    .PrgName = "Cashier Descriptors", .Code = {2, 0, 2}, .RecSize = 12, .RecsInBlk = 15, .Caps = S | R,
    .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5100CashierDescFm", .GrdRptForm = "TFrmEcrPrgSam5100CashierDescQr",
    .Table = CashierDescTable, .Layout = kDescriptorRecord, .NumberColumn = "Clerk Num"};

const TPrgInfo functionKeyDesc{
    .PrgName = "Function Keys Descriptors", .Code = {4, 0, 2}, .RecSize = 12, .RecsInBlk = 15, .Caps = S | R,
    .FormClass = Grid, .Table = FunctionKeyDescTable, .Layout = kDescriptorRecord, .NumberColumn = "Number"};

// At one byte a record, all 20 groups fit into one block of 25.
const TPrgInfo groups{
    .PrgName = "Group", .Code = {0, 0, 4}, .RecSize = 1, .RecsInBlk = 25, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100GroupFm", .Table = GroupsTable, .Layout = kGroupRecord,
    .NumberColumn = "Group Number", .Places = kGroups, .LocalColumns = descriptorLocal};

// The 20 descriptors need two blocks, 15 and then 5. The number column has the same name as in the
// group table, as Maintain needs for its key.
const TPrgInfo groupDesc{
    .PrgName = "Group Descriptors", .Code = {3, 0, 2}, .RecSize = 12, .RecsInBlk = 15, .Caps = S | R,
    .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5100GroupDescFm", .Table = GroupDescTable,
    .Layout = kDescriptorRecord, .NumberColumn = "Group Number", .Places = kGroups};

// Uses the third address byte of the descriptor programs, but has its own 21-byte record and is
// maintained directly.
const TPrgInfo logoMessage{
    .PrgName = "Logo Message", .Code = {5, 0, 2}, .RecSize = 21, .RecsInBlk = 10, .Caps = S | R | M,
    .FormClass = Grid, .Table = LogoMessageTable, .Layout = kLogoMessageRecord, .NumberColumn = "Number"};

// Kept on this side only: with a record size of 0 and no address it has neither a send nor a
// receive flag.
const TPrgInfo keyboard{
    .PrgName = "Keyboard", .RecSize = 0, .RecsInBlk = 1, .Caps = M, .FormClass = "TfrmEcrPrgSam5100Keyboard",
    .Table = KeyboardTable};

// "Status" is coded by the class and the descriptor comes from functionKeyDesc; the remaining
// columns follow the layout.
const TPrgInfo functionKeys{
    .PrgName = "Function Keys", .Code = {0, 0, 3}, .RecSize = 8, .RecsInBlk = 15, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam5100FuncKeys", .Table = FunctionKeysTable, .Layout = kFunctionKeyRecord,
    .NumberColumn = "Number", .CodedColumns = functionKeysCoded, .LocalColumns = descriptorLocal};

const TPrgInfo softKey{
    .PrgName = "Soft Key", .Code = {0, 0, 8}, .RecSize = 28, .RecsInBlk = 1, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100SoftKeyFm", .Table = SoftKeyTable, .Layout = kSoftKeyRecord};

// Same address, record, table and layout as softKey, but with no capability flags, so it is not
// offered for sending, receiving or maintenance.
const TPrgInfo opening{
    .PrgName = "Opening Communications", .Code = {0, 0, 8}, .RecSize = 28, .RecsInBlk = 1, .Caps = 0,
    .FormClass = Grid, .Table = SoftKeyTable, .Layout = kSoftKeyRecord};

// No layout is given: the key columns are listed as coded, and each macro fills a block of its
// own.
const TPrgInfo macro{
    .PrgName = "Macro", .Code = {0, 0, 9}, .RecSize = 101, .RecsInBlk = 1, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100MacroFm", .GrdRptForm = "TFrmEcrPrgSam5100MacroQr", .Table = MacroTable,
    .NumberColumn = "Macro Num", .CodedColumns = macroCoded};

// The one row here that carries the NotAll flag. It has no number column, as the options form a
// single record.
const TPrgInfo sysOptions{
    .PrgName = "System Options", .Code = {0, 0, 7}, .RecSize = 79, .RecsInBlk = 1, .Caps = S | R | M | NotAll,
    .FormClass = "TfrmEcrPrgSam5100SysOptions", .Table = SysOptionsTable, .Layout = kSysOptionsRecord,
    .CodedColumns = sysOptionsCoded};

// The layout covers the GST flags and the class converts the rest. The 60 breaks take bytes 18 to
// 137, the rate 138 to 141 and the type bits byte 142, which makes 143 in all.
const TPrgInfo taxTable{
    .PrgName = "Tax Table", .Code = {0, 0, 6}, .RecSize = 143, .RecsInBlk = 1, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam5100TaxTable", .Table = TaxTable, .Layout = kTaxGstRecord, .NumberColumn = "Tax Num",
    .Places = kTaxes, .CodedColumns = taxCoded};

} // namespace

// class, base, row
#define SAM5100_PROGRAMS(X)                                                                        \
    X(tEcrPrgSam5100PLU, tEcrPrgSam5100, plu)                                                      \
    X(tEcrPrgSam5100PLUDesc, tEcrPrgSam5100, pluDesc)                                              \
    X(tEcrPrgSam5100PLUSale, tEcrPrgSam5100, pluSale)                                              \
    X(tEcrPrgSam5100Cashier, tEcrPrgSam5100, cashier)                                              \
    X(tEcrPrgSam5100CashierDesc, tEcrPrgSam5100, cashierDesc)                                      \
    X(tEcrPrgSam5100Default, tEcrPrgSam5100, opening)                                              \
    X(tEcrPrgSam5100FunctionKeys, tEcrPrgSam5100, functionKeys)                                    \
    X(tEcrPrgSam5100FunctionKeyDesc, tEcrPrgSam5100, functionKeyDesc)                              \
    X(tEcrPrgSam5100Groups, tEcrPrgSam5100, groups)                                                \
    X(tEcrPrgSam5100GroupDesc, tEcrPrgSam5100, groupDesc)                                          \
    X(tEcrPrgSam5100Keyboard, tEcrPrgSam5100, keyboard)                                            \
    X(tEcrPrgSam5100LogoMessage, tEcrPrgSam5100, logoMessage)                                      \
    X(tEcrPrgSam5100Macro, tEcrPrgSam5100, macro)                                                  \
    X(tEcrPrgSam5100SoftKey, tEcrPrgSam5100, softKey)                                              \
    X(tEcrPrgSam5100SysOptions, tEcrPrgSam5100, sysOptions)                                        \
    X(tEcrPrgSam5100TaxTable, tEcrPrgSam5100, taxTable)

// A program added to the list gets its class definition here and its row in programRows below, so
// the two cannot drift apart.
SAM5100_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
const TPrgClassRow programRows[] = {SAM5100_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

const std::span<const TPrgClassRow> kSam5100Programs = programRows;

void tEcrPrgSam5100Cashier::Maintain()
{
    // The descriptor program is found by this class name at run time. A name that matches no
    // program gives plain maintenance without the descriptors, and no error. The key must be a
    // column of both tables, here the number column of each.
    MaintainWithDescriptors("tEcrPrgSam5100CashierDesc", "Clerk Num");
}

void tEcrPrgSam5100Groups::Maintain()
{
    MaintainWithDescriptors("tEcrPrgSam5100GroupDesc", "Group Number");
}

void tEcrPrgSam5100FunctionKeys::Maintain()
{
    MaintainWithDescriptors("tEcrPrgSam5100FunctionKeyDesc", "Number");
}

void tEcrPrgSam5100PLU::Maintain()
{
    // The PLU table's "Descriptor" is a local column, so this copy is what brings the register's
    // texts into the form and takes edited ones back to the table that is sent.
    MaintainWithDescriptors("tEcrPrgSam5100PLUDesc", "PLU Number");
}
