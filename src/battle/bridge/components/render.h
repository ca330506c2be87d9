#pragma once
// How the drawer of simulation entities shows one: the material to draw it with and a marker
// that keeps it from being drawn at all.
namespace kestrune::battle {

struct RenderMaterialComp {
  int MaterialId = 0;  // as the battle's materials registered it
};

struct DisableRendering {};

}  // namespace kestrune::battle
