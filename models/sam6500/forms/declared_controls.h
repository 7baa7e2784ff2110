#pragma once

#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/forms/prg_mnt_dtl_decl.h"

// Control rows of a declared form made in code: the names and labels made
// for them stay alive with the rows (kept in a deque, so they never move).
class TDeclaredControls {
public:
    TDeclaredControls() = default;
    TDeclaredControls(const TDeclaredControls &) = delete;
    TDeclaredControls(TDeclaredControls &&) = default;

    const char *keep(std::string Text) { return FTexts.emplace_back(std::move(Text)).c_str(); }
    TDeclaredControls &add(const TDtlControl &Control)
    {
        FControls.push_back(Control);
        return *this;
    }
    std::span<const TDtlControl> controls() const { return FControls; }

private:
    std::deque<std::string> FTexts;
    std::vector<TDtlControl> FControls;
};
