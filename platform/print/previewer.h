#pragma once

#include "platform/print/document.h"

namespace print {

// Shows laid-out reports. The GUI installs the preview window
// (print::QtPreviewer); tests install a recording one. Without one, a preview
// request is only noted on standard error.
class Previewer {
public:
    virtual ~Previewer() = default;
    virtual void Preview(const Document &document) = 0;
};

Previewer &previewer();
// Installs a previewer (nullptr restores the default); returns the previous one.
Previewer *setPreviewer(Previewer *previewer);

} // namespace print
