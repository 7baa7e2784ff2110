#include "comms/registration.h"

#include "comms/comm_sam.h"
#include "framework/samsung.h"

void RegisterComms()
{
    SetSamsungCommDmFactory([] { return std::make_unique<TdmCommSam>(); });
}
