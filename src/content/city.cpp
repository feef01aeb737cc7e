/*
 * Turns the city's data into CityData and builds the ground, roads, landmarks, buildings and props
 * from it under one root. read_city does the checking, and the builders lean on it: they divide
 * by, index into and step by values it has made sure are not empty or zero. Building counts,
 * heights and colours come from a single seeded generator, so the order of the loops and draws is
 * part of the city's layout, and a change to it rearranges the buildings.
 */
#include "content/city.hpp"

#include <array>
#include <random>
#include <vector>

#include "combat/prop_mass.hpp"
#include "content/asset_reader.hpp"
#include "content/city_ranges.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/world/shape.hpp"

namespace skycar::content {

namespace {

// An interval on one axis, x or z. size() can come out negative when margins eat up a narrow
// block; build_block skips such buildings.
struct Span {
  float lo, hi;
  float mid() const { return (lo + hi) * 0.5f; }
  float size() const { return hi - lo; }
};

std::vector<float> numbers(const AssetReader& list) {
  std::vector<float> out;
  for (const AssetReader& n : list.items()) out.push_back(n.number());
  return out;
}

// A [low, high] pair, low first.
template <class T>
std::array<T, 2> range(const AssetReader& r, T (AssetReader::*read)() const) {
  std::vector<AssetReader> v = r.items();
  if (v.size() != 2) r.fail("expected a range [low, high]");
  std::array<T, 2> out{(v[0].*read)(), (v[1].*read)()};
  if (out[0] > out[1]) r.fail("expected a range [low, high] with low first");
  return out;
}

Vec3 vec3(const AssetReader& r) {
  // vec3_or alone would quietly turn a missing position into the origin, so absence has to fail
  // first.
  if (!r.present()) r.fail("missing, expected [x, y, z]");
  return r.vec3_or(Vec3(0.f));
}

CityData::Landmark read_landmark(const AssetReader& m) {
  CityData::Landmark l;
  l.name = m["name"].text();
  l.position = vec3(m["position"]);
  l.size = vec3(m["size"]);
  l.colour = m["color"].colour_or(l.colour);
  l.parking = vec3(m["parking"]);
  // A null roof_pad counts as no pad; once there is one, its size is required and only its colour
  // may be left out.
  if (m.has("roof_pad")) {
    l.has_roof_pad = true;
    l.roof_pad_size = vec3(m["roof_pad"]["size"]);
    l.roof_pad_colour = m["roof_pad"]["color"].colour_or(l.roof_pad_colour);
  }
  return l;
}

CityData::PropKind read_prop_kind(const AssetReader& k) {
  CityData::PropKind p;
  p.name = k["name"].text();
  p.size = vec3(k["size"]);
  p.cylinder = k["shape"].text_or("Box") == "Cylinder";
  p.colour = k["color"].colour_or(p.colour);
  p.mass = k["mass"].number();
  if (!(p.mass > 0.f)) k["mass"].fail("expected a mass above 0 kilograms");
  return p;
}

// The strips between the road lines (and the ground's edges) where buildings stand.
std::vector<Span> block_spans(const CityData& city) {
  // With a ground of 200, roads 10 wide and lines at -50 and 50, the spans are -100 to -55, -45 to
  // 45 and 55 to 100. The lines have to be in ascending order for this, as each span starts where
  // the road before it ends.
  float half = city.ground_size * 0.5f;
  float road = city.road_width * 0.5f;
  std::vector<Span> spans;
  float start = -half;
  for (float line : city.road_lines) {
    spans.push_back({start, line - road});
    start = line + road;
  }
  spans.push_back({start, half});
  return spans;
}

GameObject& solid_box(GameObject& parent, std::string name, Vec3 centre, Vec3 size, Vec4 colour) {
  GameObject& o = parent.world().create_object(std::move(name), &parent);
  o.transform().set_position(centre);
  o.add_component<BoxCollider>().set_size(size);
  o.add_component<ShapeRenderer>(Primitive::Box, size, colour);
  return o;
}

// A low fence along the four edges, drawn only: the play area's walls hold the vehicles.
void build_fence(GameObject& root, const CityData& city) {
  // The extra 0.4 is the thickness of a fence: with the edges at 100 the length is 200.4, so each
  // end reaches 100.2, the outer face of the fence across it, and the corners close.
  float at = city.fence_distance(), h = city.fence_height, length = 2.f * at + 0.4f;
  for (float side : {-1.f, 1.f}) {
    for (bool along_x : {true, false}) {
      GameObject& fence = root.world().create_object("Fence", &root);
      fence.transform().set_position(along_x ? Vec3{0.f, h * 0.5f, side * at}
                                             : Vec3{side * at, h * 0.5f, 0.f});
      Vec3 size = along_x ? Vec3{length, h, 0.4f} : Vec3{0.4f, h, length};
      fence.add_component<ShapeRenderer>(Primitive::Box, size, city.fence_colour);
    }
  }
}

void build_ground(GameObject& root, const CityData& city) {
  float size = city.ground_size;
  float reach = 2.f * (city.fence_distance() + 1.f);  // the grass runs on to the fence
  // One unit thick and centred at -0.5, so its top lies at y = 0, the level the buildings and
  // props stand on.
  GameObject& ground =
      solid_box(root, "Ground", {0.f, -0.5f, 0.f}, {reach, 1.f, reach}, city.ground_colour);
  ground.set_tag("Ground");
  build_fence(root, city);
  // Drawn only, just under the ground's top: seen past the fence, never driven on.
  if (city.outskirts_size > reach) {
    GameObject& fields = root.world().create_object("Outskirts", &root);
    fields.transform().set_position({0.f, -0.05f, 0.f});
    fields.add_component<ShapeRenderer>(
        Primitive::Plane, Vec3{city.outskirts_size, 1.f, city.outskirts_size}, city.ground_colour);
  }
  float width = city.road_width;
  // Each line gives two roads, one along x at z = line and one along z at x = line. They have no
  // collider and lie 0.02 above the ground with the stripe 0.01 higher, which keeps the flat
  // surfaces from flickering into each other.
  for (float line : city.road_lines) {
    for (bool along_x : {true, false}) {
      GameObject& r = root.world().create_object("Road", &root);
      r.transform().set_position(along_x ? Vec3{0.f, 0.02f, line} : Vec3{line, 0.02f, 0.f});
      Vec3 extent = along_x ? Vec3{size, 1.f, width} : Vec3{width, 1.f, size};
      r.add_component<ShapeRenderer>(Primitive::Plane, extent, city.road_colour);
      Vec3 mark = along_x ? Vec3{size, 1.f, 0.4f} : Vec3{0.4f, 1.f, size};
      r.add_component<ShapeRenderer>(Primitive::Plane, mark, city.stripe_colour,
                                     Vec3{0.f, 0.01f, 0.f});
    }
  }
}

void build_landmark(GameObject& root, const CityData::Landmark& mark) {
  Vec3 pos = mark.position, size = mark.size;
  // The position is the landmark's foot. With a height of 30 at y = 0 the centre goes to 15, and a
  // pad 1 thick is centred at 30.5, resting on the roof.
  GameObject& o =
      solid_box(root, mark.name, pos + Vec3{0.f, size.y * 0.5f, 0.f}, size, mark.colour);
  if (mark.has_roof_pad) {
    Vec3 pad = mark.roof_pad_size;
    solid_box(o, mark.name + "Roof", pos + Vec3{0.f, size.y + pad.y * 0.5f, 0.f}, pad,
              mark.roof_pad_colour);
  }
  GameObject& spot = root.world().create_object(mark.name + "Parking", &o);
  spot.transform().set_position(mark.parking);
}

// Only the landmark's position is tested, not its size, and a point exactly on a block's edge is
// outside. A landmark standing on a road therefore clears no block.
bool holds_landmark(const CityData& city, Span x, Span z) {
  for (const CityData::Landmark& mark : city.landmarks) {
    Vec3 p = mark.position;
    if (p.x > x.lo && p.x < x.hi && p.z > z.lo && p.z < z.hi) return true;
  }
  return false;
}

// Splits a block into a row of buildings of random heights.
void build_block(GameObject& root, const CityData& city, Span x, Span z, std::mt19937& rng) {
  float margin = city.block_margin;
  int n = std::uniform_int_distribution<int>(city.buildings[0], city.buildings[1])(rng);
  bool split_x = x.size() >= z.size();
  Span along = split_x ? x : z;
  float step = along.size() / static_cast<float>(n);
  const std::vector<Vec4>& colours = city.building_colours;
  for (int i = 0; i < n; ++i) {
    // For a side from 0 to 90 split in 3 with a margin of 4, step is 30 and the buildings run 2 to
    // 28, 32 to 58 and 62 to 88: gaps of 4, and half of that at the ends. Across the row the full
    // margin is kept at both sides.
    float lo = along.lo + step * static_cast<float>(i) + margin * 0.5f;
    float hi = lo + step - margin;
    // Height and colour are drawn before the size test below, so a building that is skipped still
    // uses up its draws and the ones after it stay as they were.
    float h = std::uniform_real_distribution<float>(city.heights[0], city.heights[1])(rng);
    Vec4 colour = colours[std::uniform_int_distribution<std::size_t>(0, colours.size() - 1)(rng)];
    Span sx = split_x ? Span{lo, hi} : Span{x.lo + margin, x.hi - margin};
    Span sz = split_x ? Span{z.lo + margin, z.hi - margin} : Span{lo, hi};
    if (sx.size() < 2.f || sz.size() < 2.f) continue;
    solid_box(root, "Building", {sx.mid(), h * 0.5f, sz.mid()}, {sx.size(), h, sz.size()}, colour);
  }
}

void build_props(GameObject& root, const CityData& city) {
  float half = city.ground_size * 0.5f;
  std::size_t k = 0;
  for (float line : city.road_lines) {
    // Props stand only along the roads that run in x. With a ground of 200 and a spacing of 25, t
    // goes from -75 to 50, six props a line, as 75 itself is left out. k runs on from line to
    // line, so the kinds keep rotating.
    for (float t = -half + city.prop_spacing; t < half - city.prop_spacing;
         t += city.prop_spacing) {
      const CityData::PropKind& kind = city.prop_kinds[k++ % city.prop_kinds.size()];
      Vec3 size = kind.size;
      Vec3 at{t, size.y * 0.5f, line + city.prop_side_offset};
      GameObject& prop = root.world().create_object(kind.name, &root);
      prop.set_tag("RigidBodyCollider");
      prop.set_layer(kPropLayer);
      prop.add_component<PropMass>().mass = kind.mass;
      prop.transform().set_position(at);
      prop.add_component<BoxCollider>().set_size(size);
      Primitive shape = kind.cylinder ? Primitive::Cylinder : Primitive::Box;
      // Only the drawn height is halved for a cylinder; the collider stays a box of the full size
      // for both shapes.
      Vec3 drawn = kind.cylinder ? Vec3{size.x, size.y * 0.5f, size.z} : size;
      prop.add_component<ShapeRenderer>(shape, drawn, kind.colour);
    }
  }
}

}  // namespace

CityData read_city(const AssetReader& city) {
  CityData c;
  AssetReader ground = city["ground"], roads = city["roads"], blocks = city["blocks"],
              props = city["props"];
  c.ground_size = ground["size"].number();
  // 0 means no outskirts: build_ground draws them only when they reach past the grass.
  c.outskirts_size = ground["outskirts"].present() ? ground["outskirts"].number() : 0.f;
  c.ground_colour = ground["color"].colour_or(c.ground_colour);
  c.road_width = roads["width"].number();
  c.road_lines = numbers(roads["lines"]);
  c.road_colour = roads["color"].colour_or(c.road_colour);
  c.stripe_colour = roads["stripe_color"].colour_or(c.stripe_colour);
  for (const AssetReader& m : city["landmarks"].items()) c.landmarks.push_back(read_landmark(m));
  c.block_margin = blocks["margin"].number();
  c.buildings = range(blocks["buildings"], &AssetReader::integer);
  if (c.buildings[0] < 1) blocks["buildings"].fail("expected at least one building a block");
  c.heights = range(blocks["height"], &AssetReader::number);
  for (const AssetReader& colour : blocks["colors"].items())
    c.building_colours.push_back(colour.colour_or(Vec4(1.f)));
  if (c.building_colours.empty()) blocks["colors"].fail("expected at least one colour");
  c.seed = static_cast<std::uint32_t>(blocks["seed"].integer());
  c.prop_spacing = props["spacing"].number();
  // A spacing of 0 would keep the loop in build_props from ever ending.
  if (c.prop_spacing <= 0.f) props["spacing"].fail("expected a spacing above 0");
  c.prop_side_offset = props["side_offset"].number();
  for (const AssetReader& k : props["kinds"].items()) c.prop_kinds.push_back(read_prop_kind(k));
  if (c.prop_kinds.empty()) props["kinds"].fail("expected at least one kind of prop");
  AssetReader boundary = city["boundary"];
  c.boundary_margin = boundary["margin"].number();
  c.ceiling = boundary["ceiling"].number();
  c.warning_distance = boundary["warning_distance"].number();
  // Has to be read after warning_distance, which it falls back to.
  AssetReader ceiling_warning = boundary["ceiling_warning_distance"];
  c.ceiling_warning_distance =
      ceiling_warning.present() ? ceiling_warning.number() : c.warning_distance;
  if (c.ceiling <= 0.f) boundary["ceiling"].fail("expected a ceiling above the ground");
  AssetReader fence = boundary["fence"];
  c.fence_offset = fence["offset"].number();
  c.fence_height = fence["height"].number();
  c.fence_colour = fence["color"].colour_or(c.fence_colour);
  check_city_ranges(city, c);
  return c;
}

Template city_template(const CityData& city) {
  // The data is captured by value, so the template does not depend on the caller's copy.
  return {"City", [city](GameObject& root) {
            build_ground(root, city);
            for (const CityData::Landmark& mark : city.landmarks) build_landmark(root, mark);
            // Seeded anew at each build, so building the city again gives the same buildings.
            // Blocks holding a landmark draw nothing, so moving a landmark to another block
            // changes the blocks after it.
            std::mt19937 rng(city.seed);
            auto spans = block_spans(city);
            for (Span x : spans)
              for (Span z : spans)
                if (!holds_landmark(city, x, z)) build_block(root, city, x, z, rng);
            build_props(root, city);
          }};
}

Vec3 landmark_parking(const CityData& city, std::string_view landmark) {
  // Names are matched exactly, and the first of two equal ones wins.
  for (const CityData::Landmark& mark : city.landmarks)
    if (mark.name == landmark) return mark.parking;
  throw AssetError("city.json: the city has no landmark named " + std::string(landmark));
}

}  // namespace skycar::content
