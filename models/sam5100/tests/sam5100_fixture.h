#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/block_buf.h"
#include "framework/ecr_fnct.h"
#include "platform/db/definitions.h"
#include "platform/db/table.h"
#include "testsupport/temp_root.h"

namespace sam5100test {

using Bytes = std::vector<std::uint8_t>;

TBlockBuf bufWith(const Bytes &bytes, int pos = 0);
Bytes bytesAt(const TBlockBuf &buf, int pos, int len);
// "00 0F 42 41" as bytes.
Bytes hex(const std::string &text);

// A function object with the family's program codecs.
class ProgramCodecs : public tEcrFnct {
public:
    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed) override;
    void BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value) override;
    void StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S) override;
    void StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S) override;
};

// A test with its own system root and a data folder for tables.
class TableTest : public ::testing::Test {
protected:
    TableTest();
    static constexpr const char *kDir = "C:\\Data";
    // Creates the table Name from Def and opens it into T.
    void create(db::Table &T, const std::string &Name, const db::TableDef &Def);

    testsupport::TempRoot root_;
};

} // namespace sam5100test
