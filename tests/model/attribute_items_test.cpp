/*
 * Checks the rolls, upgrades, costs and load-time limits of devices, with a short look at
 * equipment. The tests create an item in the fixture's bag and take the view the bag keeps of it.
 * Many then write slot or record fields by hand, so that a random roll cannot sway the expected
 * number. In a slot, x is the attribute id, y its base value and z its level.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// Scales in double, so the product with 1000 picks up no float rounding; 0.12345 becomes 0.123.
float Round3(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0); }

class AttributeItemsTest : public ::testing::Test, public ModelFixture {
 protected:
  // Takes the last entry of the device map as the new item, which holds only while new ids sort
  // after old ones.
  std::shared_ptr<DeviceItemInfo> Device(int dataid, int quality, int jipin, int level = 1) {
    bag.CreateItem(dataid, 1, level, quality, false, false, jipin);
    return std::prev(bag.DicDeviceItem().end())->second;
  }
  const cfg::AdditivePropertyData& Additive(int id) { return tables->TbAdditivePropertyData().Get(id); }
};

TEST_F(AttributeItemsTest, DeviceRolls) {
  auto d = Device(20003, 2, 1);
  EXPECT_EQ(d->m_ArchItem().jipin(), 1);
  EXPECT_EQ(d->GetAttributeId(0), 302);
  EXPECT_FLOAT_EQ(d->Slot(0).y(), Round3(Additive(302).Param2 / 5 * 1.5f));
  std::set<int> subs;
  for (int i = 1; i <= 2; ++i) {
    int id = d->GetAttributeId(i);
    EXPECT_EQ(id % 100, 2);
    EXPECT_NE(id, 302);
    subs.insert(id);
    float top = Additive(id).Param2 / 5 * 1.2f;
    // A sub slot tops out at 1.2 times the base, where the main slot above got the full 1.5.
    EXPECT_LE(d->Slot(i).y(), Round3(top));
  }
  EXPECT_EQ(subs.size(), 2u);
  for (int i = 3; i < 7; ++i) EXPECT_EQ(d->GetAttributeId(i), 0);
  EXPECT_EQ(d->m_ActivateLevel, 3);
  EXPECT_EQ(d->m_MaxLevel, 30);

  // One random roll proves little, so twenty are held between the base and 1.3 times it.
  for (int n = 0; n < 20; ++n) {
    auto weak = Device(21001, 4, 0);
    float b = Additive(104).Param2 / 5;
    EXPECT_EQ(weak->GetAttributeId(0), 104);
    EXPECT_GE(weak->Slot(0).y(), Round3(b) - 1e-6f);
    EXPECT_LE(weak->Slot(0).y(), Round3(b * 1.3f) + 1e-6f);
  }
}

TEST_F(AttributeItemsTest, UpgradesSpreadLevelsEvenly) {
  auto d = Device(20003, 6, 0, 8);
  auto& attrs = *d->m_DeviceItem().mutable_maddattribute();
  const float levels[] = {2, 1, 2, 0, 2, 2, 2};
  for (int i = 0; i < 7; ++i) attrs[i].set_z(levels[i]);
  // New level 9 with quality 6: cap 9 / 4 = 2, so only slots 1 and 3 can rise.
  int slot = d->UpgradeProperty();
  EXPECT_TRUE(slot == 1 || slot == 3) << slot;
  EXPECT_EQ(d->m_ArchItem().level(), 9);

  auto low = Device(20003, 1, 0);
  std::set<int> seen;
  for (int n = 0; n < 40; ++n) seen.insert(low->UpgradeProperty());
  // The exact set fails both when a slot beyond 1 rises and when one of these two never does.
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(AttributeItemsTest, AttributeValues) {
  auto d = Device(20003, 2, 0);
  auto& slot = *d->m_DeviceItem().mutable_maddattribute(1);
  slot.set_x(202);  // cool-time type: 0.03 a level
  slot.set_y(0.05f);
  slot.set_z(5);
  // 0.05 × (1 + 5 × 0.03) = 0.0575.
  EXPECT_FLOAT_EQ(d->GetAttributeVal(1), 0.0575f);
  slot.set_y(0.1237f);
  // The percentage is cut, not rounded, to one decimal: 12.37 gives 12.3.
  EXPECT_FLOAT_EQ(d->GetAttributeBaseNum(1), 12.3f);

  bag.CreateItem(30001, 1, 1, 2, false, false, 0);
  auto e = bag.DicEquipItem().begin()->second;
  int main = e->GetAttributeId(0);
  EXPECT_TRUE(main == 1 || main == 2);
  auto& es = *e->m_EquipmentItem().mutable_maddattribute(0);
  es.set_x(1);  // skill attack: 0.25 a level
  es.set_y(0.1f);
  es.set_z(4);
  // 0.1 × (1 + 4 × 0.25) = 0.2.
  EXPECT_FLOAT_EQ(e->GetAttributeVal(0), 0.2f);
}

TEST_F(AttributeItemsTest, Costs) {
  auto d = Device(20003, 2, 0, 2);
  int parts = 0, energy = 0;
  d->GetPartsNum(parts, energy);
  EXPECT_EQ(parts, 9);
  EXPECT_EQ(energy, 9000);
  struct Case {
    int star, parts;
  };
  d->LevelUp(5);
  for (Case c : {Case{0, 90}, {3, 2000}, {12, 2000}, {20, 3000}}) {
    d->SetStartnum(c.star);
    d->Refresh();
    d->GetPartsNum(parts, energy);
    EXPECT_EQ(parts, c.parts) << c.star;
  }
  d->m_ArchItem().set_washingnum(3);
  int metal = 0;
  d->GetWashingNum(parts, metal);
  EXPECT_EQ(parts, 1300);
  EXPECT_EQ(metal, 1'300'000);
  d->m_ArchItem().set_washingnum(15);
  d->GetWashingNum(parts, metal);
  EXPECT_EQ(parts, 2000);
  d->LevelUp(6);
  EXPECT_EQ(d->ReslovePartsNum(), 210);

  // Washing rerolls one slot and counts the wash.
  d->WashingProperty(1);
  // The count was set to 15 above, so this wash is the sixteenth.
  EXPECT_EQ(d->m_ArchItem().washingnum(), 16);
  EXPECT_EQ(d->GetAttributeId(1) % 100, 2);
}

TEST_F(AttributeItemsTest, ValuesAboveTheLimitsAreCutAtLoad) {
  auto d = Device(20003, 2, 0);
  uint64_t id = d->ID();
  auto& rec = doc.mutable_mbag()->mutable_dicdeviceitem()->at(id);
  rec.mutable_maddattribute(0)->set_y(5);
  bag.Init(doc);
  // Init cuts the value inside the document's own record, so rec must stay valid through the call.
  EXPECT_FLOAT_EQ(rec.maddattribute(0).y(), Round3(Additive(302).Param2 / 5 * 1.5f));
  EXPECT_FLOAT_EQ(bag.GetDevice(id)->Slot(0).y(), rec.maddattribute(0).y());
}

}  // namespace
}  // namespace kestrune::testing
