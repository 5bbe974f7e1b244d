// Which machines of a list share their MAC or their IP with another machine.
#pragma once

#include <vector>

#include "core/machine_list.h"

// One mark per machine, in list order: true when its MAC or its IP occurs
// more than once in the list. MACs compare without regard to the case of a to
// z; an empty value is no address and never repeats, as the report counts them.
[[nodiscard]] std::vector<bool> MachinesWithRepeatedAddress(const MachineList& machines);
