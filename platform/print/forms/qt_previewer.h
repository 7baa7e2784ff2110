#pragma once

#include "platform/print/previewer.h"

namespace print {

// Shows each preview in a modal PreviewWindow. The GUI installs one at start-up:
//   static print::QtPreviewer previewer;
//   print::setPreviewer(&previewer);
class QtPreviewer : public Previewer {
public:
    void Preview(const Document &document) override;
};

} // namespace print
