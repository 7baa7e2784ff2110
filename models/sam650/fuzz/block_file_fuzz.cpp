// The received-block fuzz pass of the Sam650 family.
#include "models/sam650/fuzz/sam650_family_fuzz.h"
#include "models/sam650/model.h"

int main(int argc, char **argv)
{
    return RunSam650FamilyFuzz(argc, argv, Sam650ClassList(), RegisterSam650Classes);
}
