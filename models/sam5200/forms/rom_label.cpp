/*
 * Turns a ROM label into the values the forms branch on: M and Has46 come from a plain text search
 * of whatever label is given, the other values from a match in the class's ROM list.
 */
#include "models/sam5200/forms/rom_label.h"

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/model.h"

char TSam5200Rom::At(std::size_t Position) const
{
    return Position >= 1 && Position <= Label.size() ? Label[Position - 1] : ' ';
}

TSam5200Rom Sam5200Rom(const std::string &Label)
{
    TSam5200Rom rom;
    rom.Label = Label;
    rom.M = Label.find('M') != std::string::npos;
    rom.Has46 = Label.find("4.6") != std::string::npos;
    for (const TRomRow &row : Sam5200ClassList().Roms) {
        if (Label != row.RomName)
            continue;
        // A label equal to a listed RomName gets here, so stoi and substr never parse arbitrary
        // text.
        rom.Line = std::stoi(Label.substr(0, 4));
        rom.Version = Label.substr(7);
        rom.Early = rom.Version == "2.0" || rom.Version == "2.4" || rom.Version == "2.5";
    }
    return rom;
}

TSam5200Rom Sam5200RomOf(tEcrPrg *Prg)
{
    auto *model = Prg ? dynamic_cast<tEcr *>(Prg->Owner()) : nullptr;
    return Sam5200Rom(model ? model->RomName() : "ROM UNDEFINED");
}
