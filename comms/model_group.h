#pragma once

class TObject;

// The model groups whose framing and handling differ on the link.
enum class TModelGroup {
    None,
    Crc,     // tEcrSam6500, tEcrSam1000 and their ROM classes
    Sam5100, // tEcrSam5100
    Sam5200, // tEcrSam5200 and its ROM classes
    Sum,     // tEcrSam650, tEcrSam600 and their ROM classes
};

// The group of a model object by its class name, tested in the order CRC
// group, SAM5100, SAM5200, sum group; None for nil or any other class.
TModelGroup ModelGroupOf(const TObject *Ecr);
