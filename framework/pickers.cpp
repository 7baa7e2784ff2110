/*
 * Keeps two process-wide pointers, owned elsewhere: the installed pickers, and the pick window's
 * owner, which each scope object saves and puts back, so scopes nest.
 */
#include "framework/pickers.h"

namespace {
TPickers *installed = nullptr;
QWidget *owner = nullptr;
} // namespace

TPickers *Pickers()
{
    return installed;
}

TPickers *SetPickers(TPickers *P)
{
    TPickers *previous = installed;
    installed = P;
    return previous;
}

QWidget *PickOwner()
{
    return owner;
}

TPickOwnerScope::TPickOwnerScope(QWidget *Owner) : FPrevious(owner)
{
    owner = Owner;
}

TPickOwnerScope::~TPickOwnerScope()
{
    owner = FPrevious;
}
