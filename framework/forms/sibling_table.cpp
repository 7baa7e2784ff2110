/*
 * Reaches a sibling program through the member's owner and opens the caller's own table object on
 * the same database and table.
 */
#include "framework/forms/sibling_table.h"

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "platform/db/table.h"

bool OpenSiblingTable(const TComponent *Member, const std::string &ClassName, db::Table &Into)
{
    Into.Close();
    // A null Member and an owner that is no tEcr both end in false.
    const tEcr *model = Member ? dynamic_cast<const tEcr *>(Member->Owner()) : nullptr;
    tEcrPrg *sibling = model ? model->FindPrg(ClassName) : nullptr;
    if (!sibling)
        return false;
    db::Table &table = sibling->OpenPrgTable();
    Into.SetDatabaseName(table.DatabaseName());
    Into.SetTableName(table.TableName());
    Into.Open();
    sibling->AttachTypedEntry(Into);
    return true;
}
