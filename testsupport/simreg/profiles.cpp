#include "testsupport/simreg/profiles.h"

namespace simreg {

namespace {

const Profile kProfiles[] = {
    // group  framing           send  recv  rpt   stat  cmd  down0  bcd    eot    status records
    {"5100", Framing::Sam5100, 0x01, 0x02, 0x03, 0xA0, 2, false, false, false, 2, 0},
    {"crc", Framing::Crc, 0xF0, 0xE0, 0xD0, 0xA0, 0, true, false, true, 2, 0},
    {"crc1000", Framing::Crc, 0xF0, 0xE0, 0xD0, 0xA0, 0, true, true, true, 2, 0},
    {"sum", Framing::Sum, 0x02, 0x03, 0x01, 0xA0, 8, false, false, false, 2, 2},
    {"5200", Framing::Sum, 0x02, 0x03, 0x01, 0xA0, 8, false, false, false, 2, 0},
};

std::string le16(unsigned v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string bcd4(unsigned v)
{
    return {char(((v / 1000) % 10) << 4 | ((v / 100) % 10)), char(((v / 10) % 10) << 4 | (v % 10))};
}

std::string requestBytes(std::string_view request, std::size_t from, std::size_t count)
{
    std::string out(count, '\0');
    for (std::size_t i = 0; i < count && from + i < request.size(); ++i)
        out[i] = request[from + i];
    return out;
}

} // namespace

const Profile *profileFor(std::string_view model)
{
    if (model == "5100") return &kProfiles[0];
    if (model == "6500") return &kProfiles[1];
    if (model == "1000") return &kProfiles[2];
    if (model == "650" || model == "600") return &kProfiles[3];
    if (model == "5200") return &kProfiles[4];
    return nullptr;
}

std::string registerBlock(const Profile &p, std::string_view request, int index, int total, std::string_view records)
{
    const std::string_view group = p.group;
    if (group == "5100") {
        // Length, block number down to 1, command, the three request bytes, 01, records.
        std::string body(1, '\0');
        body += char(total - index);
        body += requestBytes(request, 2, 4);
        body += '\x01';
        body += records;
        body[0] = char(body.size());
        return body;
    }
    if (group == "crc" || group == "crc1000") {
        // Block number down to 0, the program code, first and last record index, records.
        const unsigned number = unsigned(total - 1 - index);
        std::string body = p.bcdBlockNumber ? bcd4(number) : le16(number);
        body += requestBytes(request, 1, 1);
        body += le16(unsigned(index));
        body += le16(unsigned(index));
        return body + std::string(records);
    }
    // Sum group and SAM5200: address bytes, command, four request bytes, then
    // the block number down to 1 and the sequence from 0. The sum group's
    // records start with the block's two leading bytes; SAM5200 puts a third
    // number there, 0 in its end block.
    std::string body = requestBytes(request, 0, 13);
    body += le16(unsigned(total - index));
    body += le16(unsigned(index));
    if (group == "5200")
        body += le16(records.empty() ? 0u : 1u);
    return body + std::string(records);
}

std::string reportKey(const Profile &p, std::uint8_t areaOrMode, std::uint8_t code)
{
    const std::string_view group = p.group;
    if (group == "crc" || group == "crc1000")
        return std::string(1, char(code));
    return {char(areaOrMode), char(code)};
}

namespace {

// A short answer of the register with Byte at the status place: a SAM5100
// body counts its own bytes in its first one, as every block it sends.
std::string statusBody(const Profile &p, char Byte)
{
    std::string body(std::size_t(p.statusPos) + 2, '\0');
    if (std::string_view(p.group) == "5100")
        body[0] = char(body.size());
    body[std::size_t(p.statusPos)] = Byte;
    return body;
}

} // namespace

std::string statusReply(const Profile &p, char character)
{
    std::string body = statusBody(p, '\xFF');
    body[std::size_t(p.statusPos) + 1] = character;
    return body;
}

std::string statusAnswer(const Profile &p, std::uint8_t status)
{
    return statusBody(p, char(status));
}

} // namespace simreg
