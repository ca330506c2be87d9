/*
 * Lets scene templates create the 3D components. RegisterRenderComponents gives the scene a
 * handler for each element, which adds a component to the node and fills its fields from the
 * attributes. Most fields pass the value they already hold as the fallback, so an attribute left
 * out changes nothing. An unknown model or burst name is reported through Fail on the attributes.
 */
#include <map>
#include <memory>

#include "platform/render/components/effects.h"
#include "platform/render/components/model_view.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/scene/template.h"

namespace kestrune::render {
namespace {

const BurstStyle& Burst(const scene::Attributes& a) {
  // Built on the first call. It points at shared styles, but ParticleEmitter copies the one it is
  // given, so later edits to p.style touch no other emitter.
  static const std::map<std::string, const BurstStyle*> styles = {{"spark", &bursts::kSpark},
                                                                  {"muzzle", &bursts::kMuzzle},
                                                                  {"explosion", &bursts::kExplosion},
                                                                  {"kill", &bursts::kKill},
                                                                  {"shield-hit", &bursts::kShieldHit}};
  std::string name = a.String("burst", "spark");
  auto it = styles.find(name);
  if (it == styles.end())
    a.Fail("no burst named \"" + name + "\" (spark, muzzle, explosion, kill, shield-hit)");
  return *it->second;
}

const Model& Find(const ModelLookup& models, const scene::Attributes& a, const std::string& name) {
  try {
    // Only out_of_range, which a ModelLookup throws for an unknown name, becomes a template error;
    // other exceptions pass through.
    return models(name);
  } catch (const std::out_of_range&) {
    a.Fail("no model named \"" + name + "\"");
  }
}

}  // namespace

void RegisterRenderComponents(ModelLookup lookup) {
  // One lookup shared by the model and shield handlers, alive for as long as either of them holds
  // it.
  auto models = std::make_shared<ModelLookup>(std::move(lookup));
  scene::RegisterComponent("model", [models](scene::Node& node, const scene::Attributes& a) {
    if (!a.Has("name")) a.Fail("<model> needs a name");
    auto& view = ModelView::Attach(node, Find(*models, a, a.String("name")));
    MaterialValues& v = view.values();
    v.tint = a.Color("tint", v.tint);
    // Emission has no alpha: the 1 only fills the fourth value of the fallback and is cut off
    // again.
    v.emission = glm::vec3(a.Color("emission", glm::vec4(v.emission, 1)));
    v.cutout = a.Float("cutout", v.cutout);
    v.outline = a.Bool("outline", v.outline);
    v.outline_color = a.Color("outline-color", v.outline_color);
  });
  scene::RegisterComponent("shield", [models](scene::Node& node, const scene::Attributes& a) {
    auto& view =
        ModelView::Attach(node, Find(*models, a, a.String("model", "shield_bubble")), Material::Shield);
    view.values().tint = a.Color("color", {0.25f, 0.95f, 0.8f, 0.55f});
    view.values().flash_fade = a.Float("flash-fade", view.values().flash_fade);
  });
  scene::RegisterComponent("particles", [](scene::Node& node, const scene::Attributes& a) {
    auto& p = node.Add<ParticleEmitter>(Burst(a), static_cast<uint32_t>(a.Int("seed", 1)));
    p.rate = a.Float("rate", p.rate);
    p.scale = a.Float("scale", p.scale);
    p.style.count = a.Int("count", p.style.count);
    // A tint replaces the burst's colours: `color` brightened by `glow` fading to `fade`. The
    // burst keeps its own opacity, so the faint puffs of a blast stay faint under a tint and
    // only whiten where many overlap.
    if (a.Has("color")) {
      glm::vec4 c = a.Color("color");
      float glow = a.Float("glow", 1);
      // With a colour alpha of 0.5, glow 2 and a burst opacity of 0.6, the start colour is doubled
      // and its alpha is 0.3. The end colour is then `fade` itself, as 2 * 0.5 = 1, at alpha 0.
      p.style.start = glm::vec4(glm::vec3(c) * glow, c.a * p.style.start.a);
      p.style.end = glm::vec4(glm::vec3(a.Color("fade", c)) * glow * 0.5f, 0);
    }
  });
  scene::RegisterComponent("trail", [](scene::Node& node, const scene::Attributes& a) {
    auto& t = node.Add<Trail>();
    t.seconds = a.Float("seconds", t.seconds);
    t.width = a.Float("width", t.width);
    t.color = a.Color("color", t.color);
  });
  scene::RegisterComponent("line", [](scene::Node& node, const scene::Attributes& a) {
    auto& l = node.Add<Line>();
    l.width = a.Float("width", l.width);
    l.color = a.Color("color", l.color);
    l.color = glm::vec4(glm::vec3(l.color) * a.Float("glow", 1), l.color.a);
    l.length = a.Float("length", l.length);
    l.scroll_speed = a.Float("scroll", l.scroll_speed);
  });
}

}  // namespace kestrune::render
