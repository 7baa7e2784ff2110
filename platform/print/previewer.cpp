/*
 * Holds the process-wide previewer as a plain pointer; while that is null, requests go to a static
 * fallback object, so previewer() can return a reference at all times.
 */
#include "platform/print/previewer.h"

#include <iostream>

namespace print {

namespace {

class NoPreviewer : public Previewer {
public:
    void Preview(const Document &document) override
    {
        std::cerr << "No print preview available for \"" << document.title << "\" (" << document.pages.size()
                  << " pages)\n";
    }
};

NoPreviewer defaultPreviewer;
Previewer *installedPreviewer = nullptr;

} // namespace

Previewer &previewer() { return installedPreviewer ? *installedPreviewer : defaultPreviewer; }

// Nothing here deletes the installed object, so its owner must keep it alive until another is set.
Previewer *setPreviewer(Previewer *p)
{
    Previewer *previous = installedPreviewer;
    installedPreviewer = p;
    return previous;
}

} // namespace print
