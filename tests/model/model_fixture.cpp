/*
 * Builds what the model tests stand on: table rows, the tables made from them and a new saved
 * document. DefaultRows returns plain vectors that a test may change or extend; BuildTables then
 * encodes them to bytes and loads them back through the table reader, so tests use the same
 * reading path as table files. Changes to the rows after that have no effect on the built tables.
 * ModelFixture joins the pieces and leaves a bag already initialised on its document.
 */
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

template <class Row>
std::vector<uint8_t> Encode(const std::vector<Row>& rows) {
  return EncodeRows(rows);
}

// Icon and description are derived from the id, so a wrong lookup shows in the text: item 500 has
// "Item_500" and "desc 500".
cfg::ItemData Item(int id, int type, std::string name) {
  cfg::ItemData r;
  r.Id = id;
  r.Type = type;
  r.Name = std::move(name);
  r.Icon = "Item_" + std::to_string(id);
  r.DescStr = "desc " + std::to_string(id);
  return r;
}

// Each list has seven entries, and the base attacks all differ, so a result shows which index was
// read: 40 can come from index 3 alone. The attack steps are multiples of a half, which floats
// hold exactly. Cooldown repeats 0.8 and 0.3, so neighbouring entries may bring no change.
cfg::TurretData Turret(int id, int sort) {
  cfg::TurretData r;
  r.Id = id;
  r.SortIndex = sort;
  r.Label = {1, 0, 0, 0};
  r.BaseAttack = {10, 20, 30, 40, 50, 60, 70};
  r.AddAttack = {1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f};
  r.CoolTime = {1, 0.9f, 0.8f, 0.8f, 0.5f, 0.3f, 0.3f};
  r.Range = {100, 100, 110, 120, 130, 140, 150};
  r.CriticalStrike = {5, 5, 10, 10, 10, 10, 10};
  r.Param1 = {1, 2, 3, 4, 5, 6, 7};
  r.Param2 = {1, 2, 3, 4, 5, 6, 7};
  return r;
}

// The sort key keeps the id order, with 450 at 10 and 463 at 23.
cfg::GemData Gem(int id, int function, int label) {
  cfg::GemData r;
  r.Id = id;
  r.Sort = id - 440;
  r.FunctionType = function;
  r.Lable = label;
  r.Value = {1, 2, 3, 5, 8, 12, 20};
  return r;
}

// Base values rise by a fixed amount per entry while the added values are flat, so a change of
// index moves the base part alone. In AttachNum the value equals its index.
cfg::SpaceShipData Ship(int id, std::vector<int> sites, std::vector<int> original) {
  cfg::SpaceShipData r;
  r.Id = id;
  r.Sites = std::move(sites);
  r.OriginalTurret = std::move(original);
  r.BaseAttack = {100, 110, 120, 130, 140, 150, 160};
  r.AddAttack = {10, 10, 10, 10, 10, 10, 10};
  r.BaseDefense = {50, 55, 60, 65, 70, 75, 80};
  r.AddDefense = {5, 5, 5, 5, 5, 5, 5};
  r.BaseShield = {300, 310, 320, 330, 340, 350, 360};
  r.AddShield = {10, 10, 10, 10, 10, 10, 10};
  r.AttachNum = {0, 1, 2, 3, 4, 5, 6};
  return r;
}

}  // namespace

FixtureRows DefaultRows() {
  FixtureRows rows;
  rows.items = {Item(1, 1, "灵能"),
                Item(2, 2, "合金"),
                Item(3, 3, "灵液"),
                Item(4, 4, "灵气"),
                Item(7, 7, "钻石"),
                Item(10, 10, "其他"),
                Item(11, 11, "礼包"),
                Item(12, 12, "巡逻卡"),
                Item(98, 98, "免广告"),
                Item(100, 100, "机炮"),
                Item(101, 100, "导弹"),
                Item(105, 100, "单体炮"),
                Item(401, 400, "法宝"),
                Item(450, 450, "攻击宝石"),
                Item(451, 450, "暴击宝石"),
                Item(453, 450, "范围宝石"),
                Item(463, 450, "冷却宝石"),
                Item(500, 500, "秘银"),
                Item(502, 500, "精炼秘银"),
                Item(600, 600, "星辰沙"),
                Item(700, 700, "装置零件"),
                Item(800, 800, "头盔碎片"),
                Item(201, 200, "护卫舰"),
                Item(202, 200, "巡洋舰"),
                Item(107, 100, "近防炮"),
                Item(20003, 20000, "射程装置"),
                Item(21001, 20000, "攻击装置"),
                Item(30001, 30000, "头盔")};
  rows.turrets = {Turret(100, 3), Turret(101, 5), Turret(105, 7), Turret(107, 9)};
  // Gives the second turret, 101, two labels in place of the single label 1 that Turret sets. This
  // goes by position, so the order of the list above matters.
  rows.turrets[1].Label = {4, 5, 0, 0};
  rows.gems = {Gem(450, 1, 0), Gem(451, 2, 1), Gem(453, 3, 4), Gem(463, 21, 0)};
  cfg::MagicWeaponData mw;
  mw.Id = 401;
  mw.EquipPropId = 1;
  mw.BaseAdd = {1, 2, 3, 4, 5, 6, 7};
  mw.Add = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  rows.magics = {mw};
  // 201: three usable sites, no built-in turret. 202: a built-in turret slot 0 and a bonus of
  // code 250 (attack %) for turret 105.
  rows.ships = {Ship(201, {1, 2, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0}),
                Ship(202, {1, 1, 1, 1}, {107, 0, 0, 0, 0, 0, 0, 0})};
  // Position 1 is ship 202; ship 201 keeps no bonus and serves as the plain case.
  rows.ships[1].AttachProp = {105, 250};
  for (int type : {1, 2, 3, 4, 5, 6, 7, 17, 18}) {
    for (int q = 0; q < 7; ++q) {
      cfg::AdditivePropertyData a;
      // The id combines type and quality, so type 17 at quality 3 is row 1703, with parameters
      // 0.05 × 4 = 0.2 and 0.1 × 4 = 0.4. Qualities stay below 100, so ids of different types
      // cannot collide.
      a.Id = type * 100 + q;
      a.Type = type;
      a.Quality = q;
      a.Param1 = 0.05f * static_cast<float>(q + 1);
      a.Param2 = 0.1f * static_cast<float>(q + 1);
      rows.additive.push_back(a);
    }
  }
  cfg::EquipmentData helmet;
  helmet.Id = 30001;
  helmet.RandomMainProp = {1, 2};
  rows.equipment = {helmet};
  for (int id = 1; id <= 8; ++id) {
    cfg::EquipPropertyData e;
    e.Id = id;
    // Types count from 0 while ids count from 1: row 8 has type 7 and a Param1 of 0.08.
    e.Type = id - 1;
    e.Param0 = 0;
    e.Param1 = 0.01f * static_cast<float>(id);
    e.Param2 = 0.01f;
    rows.equipProps.push_back(e);
  }
  // Level L needs 10 × L lingqi to rise and holds 100 + L lingli.
  for (int level = 1; level <= 200; ++level) {
    cfg::RoleData r;
    r.Level = level;
    r.Lingqi = 10 * level;
    r.Lingli = 100 + level;
    rows.roles.push_back(r);
  }
  for (int id = 301; id <= 310; ++id) {
    // Every skill gets an item row under the same id, so that both tables can be asked about it.
    rows.items.push_back(Item(id, 300, "技能" + std::to_string(id)));
    cfg::SkillData k;
    k.Id = id;
    // The sort order runs against the ids, from 19 for skill 301 down to 10 for skill 310, so
    // sorting by id by mistake gives a visibly different list.
    k.SortIndex = 320 - id;
    k.Sigil = 0;
    k.LingLi = 30;
    k.BaseAttack = 100;
    k.AddAttack = 5;
    k.CoolTime = 10;
    k.LifeTime = 2.5f;
    k.Param1 = {1, 2, 3};
    rows.skills.push_back(k);
  }
  for (int level = 1; level <= 40; ++level) {
    cfg::StationData st;
    st.Id = level;
    st.Attack = 1000;
    st.Defense = 100;
    // Shield and both resource numbers depend on the level, while attack and defense do not: level
    // 7 has 1007 shield and the amounts 70 and 140.
    st.Shield = 1000 + level;
    st.ResNum0 = 10 * level;
    st.ResNum1 = 20 * level;
    rows.stations.push_back(st);
  }
  rows.items.push_back(Item(1000, 1000, "诛仙阵"));
  cfg::ZhenFaData zf;
  zf.Id = 1000;
  zf.BaseAttack = {100, 100, 100, 100, 100, 100, 100};
  zf.AddAttack = {12.5f, 12.5f, 12.5f, 12.5f, 12.5f, 12.5f, 12.5f};
  zf.CoolTime = 8;
  zf.LifeTime = 3;
  rows.zhenFa = {zf};
  // Task ids start at 0, unlike the other tables here, so 0 is a valid id.
  for (int id = 0; id < 9; ++id) {
    cfg::TaskData t;
    t.Id = id;
    t.Param1 = 2;
    rows.tasks.push_back(t);
  }
  // Tiers: 901 and 902 of one chain (target 5, then 10), 1001 alone.
  for (auto [id, target] : {std::pair{901, 5}, {902, 10}, {1001, 3}}) {
    cfg::AchievementData a;
    a.Id = id;
    a.Param1 = target;
    rows.achievements.push_back(a);
  }
  // Loot box 700: turrets, mithril, star sand, device parts, energy and metal.
  cfg::DrawBoxData box;
  box.Id = 700;
  box.Item1 = {100, 4};
  box.Item2 = {105, 4};
  box.Item3 = {500, 3};
  box.Item4 = {600, 3};
  box.Item5 = {700, 2};
  box.Item6 = {1, 1};
  box.Item7 = {2, 1};
  rows.drawBoxes = {box};
  return rows;
}

std::unique_ptr<cfg::Tables> BuildTables(const FixtureRows& rows) {
  std::map<std::string, std::vector<uint8_t>> files;
  // Gives every table an empty file first, because the loader below throws for a name missing from
  // the map. It has to run before the assignments, or it would overwrite their rows.
  cfg::ForEachTable([&]<class Row>() { files[cfg::TableFileName<Row>()] = Encode(std::vector<Row>{}); });
  // Each vector of FixtureRows needs its own line here. A new one without a line would compile,
  // but its table would stay empty.
  files[cfg::TableFileName<cfg::ItemData>()] = Encode(rows.items);
  files[cfg::TableFileName<cfg::TurretData>()] = Encode(rows.turrets);
  files[cfg::TableFileName<cfg::GemData>()] = Encode(rows.gems);
  files[cfg::TableFileName<cfg::MagicWeaponData>()] = Encode(rows.magics);
  files[cfg::TableFileName<cfg::SpaceShipData>()] = Encode(rows.ships);
  files[cfg::TableFileName<cfg::AdditivePropertyData>()] = Encode(rows.additive);
  files[cfg::TableFileName<cfg::EquipmentData>()] = Encode(rows.equipment);
  files[cfg::TableFileName<cfg::RoleData>()] = Encode(rows.roles);
  files[cfg::TableFileName<cfg::StationData>()] = Encode(rows.stations);
  files[cfg::TableFileName<cfg::ZhenFaData>()] = Encode(rows.zhenFa);
  files[cfg::TableFileName<cfg::TaskData>()] = Encode(rows.tasks);
  files[cfg::TableFileName<cfg::AchievementData>()] = Encode(rows.achievements);
  files[cfg::TableFileName<cfg::SkillData>()] = Encode(rows.skills);
  files[cfg::TableFileName<cfg::EquipPropertyData>()] = Encode(rows.equipProps);
  files[cfg::TableFileName<cfg::LevelMapData>()] = Encode(rows.levels);
  files[cfg::TableFileName<cfg::GuideChapterData>()] = Encode(rows.guideChapters);
  files[cfg::TableFileName<cfg::GuideData>()] = Encode(rows.guideSteps);
  files[cfg::TableFileName<cfg::MineFieldData>()] = Encode(rows.mineFields);
  files[cfg::TableFileName<cfg::DynamicPropertyData>()] = Encode(rows.dynamics);
  files[cfg::TableFileName<cfg::SigilData>()] = Encode(rows.sigils);
  files[cfg::TableFileName<cfg::SigilSkillData>()] = Encode(rows.sigilSkills);
  files[cfg::TableFileName<cfg::DrawBoxData>()] = Encode(rows.drawBoxes);
  return std::make_unique<cfg::Tables>(
      [&](const std::string& file) { return cfg::TableReader(files.at(file)); });
}

GArch::ArchivesData NewDocument() {
  GArch::ArchivesData doc;
  doc.mutable_mbag()->set_serialid(100);
  for (int r = 0; r < 3; ++r) {
    // Three rows of eight cells, each holding 1.
    auto* row = doc.mutable_mstation()->add_m_turrets();
    for (int c = 0; c < 8; ++c) row->add_arrval(1);
  }
  // Of the eight ship entries, the first two are 1 and the other six 0.
  for (int i = 0; i < 8; ++i) doc.mutable_mstation()->add_m_spaceships(i < 2 ? 1 : 0);
  return doc;
}

// Members are built in the order the class declares them, whatever the order of this list. The
// context takes the bag's address before the bag exists, which works as long as nothing reads
// through that pointer until the bag is built. The tables must come before the context, and the
// hooks before the bag.
ModelFixture::ModelFixture(const FixtureRows& rows)
    : tables(BuildTables(rows)), ctx{tables.get(), &bag, {}}, bag(ctx, hooks), doc(NewDocument()) {
  // The document is declared after the bag, so it can be handed over no earlier than here, in the
  // constructor's body.
  bag.Init(doc);
}

}  // namespace kestrune::testing
