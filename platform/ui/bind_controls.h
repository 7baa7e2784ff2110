#pragma once

class QWidget;

namespace ui {

class DataSource;

// Gives every data-aware control under root the data source, as a
// maintenance form binds its controls to the program's table: lookup combo
// boxes get it as their list source, grids get their default columns.
void bindDataAwareControls(QWidget *root, DataSource *source);

} // namespace ui
