// Marking the machines whose MAC or IP another machine of the list has too.
#include "core/repeated_addresses.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ascii.h"

namespace {

// Only a to z are uppercased, so "aa-bb" and "AA-BB" count as the same MAC.
std::u16string FoldedMac(std::u16string_view mac) {
  std::u16string folded(mac);
  for (char16_t& c : folded) c = AsciiUpper(c);
  return folded;
}

}  // namespace

std::vector<bool> MachinesWithRepeatedAddress(const MachineList& machines) {
  std::unordered_map<std::u16string, std::size_t> macs;
  // The keys are views into the entries' ip strings; they stay valid because machines outlives
  // this local map.
  std::unordered_map<std::u16string_view, std::size_t> ips;
  macs.reserve(machines.size());
  ips.reserve(machines.size());
  for (const MachineEntry& entry : machines) {
    if (!entry.mac.empty()) ++macs[FoldedMac(entry.mac)];
    if (!entry.ip.empty()) ++ips[entry.ip];
  }
  std::vector<bool> repeated;
  repeated.reserve(machines.size());
  for (const MachineEntry& entry : machines) {
    const bool mac = !entry.mac.empty() && macs[FoldedMac(entry.mac)] > 1;
    const bool ip = !entry.ip.empty() && ips[entry.ip] > 1;
    repeated.push_back(mac || ip);
  }
  return repeated;
}
