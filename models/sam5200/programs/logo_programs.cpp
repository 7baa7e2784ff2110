#include <string>

#include "models/sam5200/programs/programs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr double kPreambleAddress = 0xF00000;
constexpr double kPostambleAddress = 0xF04000;
// The link's transfer step that writes the logo into memory.
constexpr int kMemoryStep = 3;
constexpr std::uint8_t kDle = 0x10;

} // namespace

std::int16_t tEcrPrgSam5200PreambleLogo::GetRecOffset() { return 0; }
std::uint8_t tEcrPrgSam5200PreambleLogo::GetPrgCode2() { return 2; }
std::uint8_t tEcrPrgSam5200PreambleLogo::GetPrgCode3() { return 3; }
std::uint8_t tEcrPrgSam5200PreambleLogo::GetPrgCode4() { return 4; }
double tEcrPrgSam5200PreambleLogo::Address() { return kPreambleAddress; }
double tEcrPrgSam5200PostambleLogo::Address() { return kPostambleAddress; }

double tEcrPrgSam5200PreambleLogo::GetPrgAddress(int Index)
{
    return Index == kMemoryStep ? Address() : 0;
}

// Each line's 48 bytes and two zero bytes, lines in order, cut into blocks
// of GetMaxRecsInBlk bytes; 50 divides 1000, so a block ends with a line.
// The logo travels without DLE doubling, so a line holding DLE cannot go.
void tEcrPrgSam5200PreambleLogo::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len,
                                            db::Table &Table)
{
    Len = 0;
    if (Table.Eof())
        return;
    std::int32_t pos = 0;
    while (!Table.Eof() && pos + kLineStride <= GetMaxRecsInBlk()) {
        const std::string data = Table.FieldByName("LogoData").AsBytes();
        const std::string line = std::to_string(Table.FieldByName("Line").AsInteger());
        if (data.size() > std::size_t(kLineBytes))
            throw EFieldConvertError("LogoData", "Logo line " + line + " holds more than 48 bytes");
        if (data.find(char(kDle)) != std::string::npos)
            throw EFieldConvertError("LogoData", "Logo line " + line + " holds the byte 10 hex, which cannot be sent");
        std::fill_n(Buf.begin() + pos, kLineStride, 0);
        std::copy(data.begin(), data.end(), Buf.begin() + pos);
        pos += kLineStride;
        Table.Next();
    }
    ++BlkNum;
    Len = pos;
}
