/*
 * Copies descriptors between a main table and its descriptor table, matching rows by key. One
 * table is walked with its cursor while the other is searched with FindKey, and a row is posted
 * only when its text differs or it has to be added.
 */
#include "models/sam5100/programs/descriptor_sync.h"

#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam5100 {

namespace {

constexpr const char *kDescriptor = "Descriptor";

// Changes the row the cursor is on, so a successful FindKey must come first.
void setDescriptor(db::Table &Table, const std::string &Descriptor)
{
    Table.Edit();
    Table.FieldByName(kDescriptor).SetAsString(Descriptor);
    Table.Post();
}

} // namespace

void CopyDescriptorsToMain(db::Table &Main, db::Table &Desc, const std::string &Key)
{
    for (Desc.First(); !Desc.Eof(); Desc.Next()) {
        const std::string descriptor = Desc.FieldByName(kDescriptor).AsString();
        // Descriptor rows without a main row are passed over here; no main row is added for them.
        if (Main.FindKey({Desc.FieldByName(Key).AsValue()}) &&
            Main.FieldByName(kDescriptor).AsString() != descriptor)
            setDescriptor(Main, descriptor);
    }
}

void CopyDescriptorsFromMain(db::Table &Main, db::Table &Desc, const std::string &Key)
{
    for (Main.First(); !Main.Eof(); Main.Next()) {
        const db::Value key = Main.FieldByName(Key).AsValue();
        const std::string descriptor = Main.FieldByName(kDescriptor).AsString();
        if (Desc.FindKey({key})) {
            if (Desc.FieldByName(kDescriptor).AsString() != descriptor)
                setDescriptor(Desc, descriptor);
        } else {
            Desc.Append();
            Desc.FieldByName(Key).SetValue(key);
            Desc.FieldByName(kDescriptor).SetAsString(descriptor);
            Desc.Post();
        }
    }
    Desc.First();
    // Delete already leaves the cursor on the following row, so Next is called only for a kept
    // row; calling both would skip one.
    while (!Desc.Eof()) {
        if (Main.FindKey({Desc.FieldByName(Key).AsValue()}))
            Desc.Next();
        else
            Desc.Delete();
    }
}

} // namespace sam5100
