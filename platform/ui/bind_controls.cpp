/*
 * Walks the widgets under a root, nested ones included but not the root itself, and hands the
 * source to those that take data. Lookup boxes and grids are tested before the general DataAware
 * case, as each needs its own calls.
 */
#include "platform/ui/bind_controls.h"

#include <QWidget>

#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"

namespace ui {

void bindDataAwareControls(QWidget *root, DataSource *source)
{
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (auto *lookup = qobject_cast<DBLookupComboBox *>(widget)) {
            lookup->setListSource(source);
        } else if (auto *grid = qobject_cast<DBGrid *>(widget)) {
            grid->setDataSource(source);
            grid->RestoreDefaultColumns();
        } else if (auto *control = dynamic_cast<DataAware *>(widget)) {
            control->setDataSource(source);
        }
    }
}

} // namespace ui
