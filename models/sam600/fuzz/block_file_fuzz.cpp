// The received-block fuzz pass of the SAM600 family.
#include "models/sam600/model.h"
#include "models/sam650/fuzz/sam650_family_fuzz.h"

int main(int argc, char **argv)
{
    return RunSam650FamilyFuzz(argc, argv, Sam600ClassList(), RegisterSam600Classes);
}
