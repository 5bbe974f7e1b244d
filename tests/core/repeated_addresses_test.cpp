// The marks on machines that share an address, as the preview shows them.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/repeated_addresses.h"

namespace {

// Views of string literals, which last for the whole program; the case table owns no text.
struct Machine {
  std::u16string_view mac, ip, name;
};

TEST(MachinesWithRepeatedAddress, MarksEveryMachineWhoseMacOrIpAnotherHas) {
  const struct {
    const char* what;
    std::vector<Machine> machines;
    std::vector<bool> marks;
  } cases[] = {
      {"no machine", {}, {}},
      {"all different", {{u"AA", u"10.0.0.1", u"a"}, {u"BB", u"10.0.0.2", u"b"}}, {false, false}},
      {"a MAC twice, in another case",
       {{u"aa:01", u"10.0.0.1", u"a"}, {u"BB", u"10.0.0.2", u"b"}, {u"AA:01", u"10.0.0.3", u"c"}},
       {true, false, true}},
      {"an IP twice", {{u"AA", u"10.0.0.1", u"a"}, {u"BB", u"10.0.0.1", u"b"}}, {true, true}},
      {"the IP compares as written",
       {{u"AA", u"10.0.0.1", u"a"}, {u"BB", u"10.0.0.01", u"b"}}, {false, false}},
      {"empty values are no address",
       {{u"", u"", u"a"}, {u"", u"", u"b"}, {u"CC", u"10.0.0.3", u"c"}}, {false, false, false}},
      {"names never count", {{u"AA", u"10.0.0.1", u"pc"}, {u"BB", u"10.0.0.2", u"pc"}},
       {false, false}},
  };
  for (const auto& c : cases) {
    MachineList list;
    for (const Machine& m : c.machines) list.Add(m.mac, m.ip, m.name);
    EXPECT_EQ(MachinesWithRepeatedAddress(list), c.marks) << c.what;
  }
}

}  // namespace
