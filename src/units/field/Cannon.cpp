/*
 * Brings a gun in, aims it, and after `remain` seconds fades it out, with a flash if asked, and
 * destroys its node. Both public Inits go through the private one first, because TurnTo measures
 * the angle from the position that it sets. Update does the aiming as long as there is a target
 * node.
 */
#include "units/field/Cannon.h"

#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/utility/Delay.h"
#include "core/utility/Geometry.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"

namespace df {
namespace {

constexpr float kDepth = -1;
constexpr float kSlide = 50;
constexpr Vec3 kFlashPosition{11, 0, -1};
constexpr float kFlashScale = 0.8f;

}  // namespace

void Cannon::Describe(Fields& fields) {
  fields("sprite", _sprite);
  fields("duration", duration);
}

void Cannon::Init(Vec2 pos, float remain, Node* target, bool virus, bool showEffect) {
  Init(pos, remain, virus, showEffect);
  _target = target;
  // Aims at once, so the gun does not wait for its next Update to face the target.
  Update();
}

void Cannon::Init(Vec2 pos, float remain, Vec2 aim, bool virus, bool showEffect) {
  Init(pos, remain, virus, showEffect);
  TurnTo(aim);
}

void Cannon::Init(Vec2 pos, float remain, bool virus, bool showEffect) {
  node().SetActive(true);
  node().SetPosition(Vec3(pos, kDepth));
  if (virus) _sprite->sprite = SimpleAssetDB::GetSprite("Fronta_04a4");
  // Starts invisible, so that the fade to 1 begins from nothing.
  _sprite->color = Pelmiran::Colors::transparent;
  Tweens::Fade(*_sprite, 1, duration);
  // The move is relative to where the sprite stands: from x 50 it ends at x 0.
  Tweens::MoveX(_sprite->node(), _sprite->node().position().x - kSlide, duration);
  Utility::WorkTimer(remain, Owned([this, virus, showEffect] {
                       // Without a target Update stops turning, so the gun keeps its last angle
                       // while it fades.
                       _target = nullptr;
                       FadeOut();
                       if (showEffect) ShowShootEffect(virus);
                     }));
  Audio::Play("41_Eve_Canon_Ready");
}

void Cannon::Update() {
  if (_target) TurnTo(_target->position());
}

void Cannon::TurnTo(Vec2 point) {
  node().SetRotation(Utility::GetArrowAngle(node().position(), point));
}

void Cannon::FadeOut() {
  Tweens::Fade(*_sprite, 0, duration).OnComplete(Owned([this] { node().Destroy(); }));
}

void Cannon::ShowShootEffect(bool virus) {
  const Node* source = SimpleAssetDB::GetTemplate(virus ? "fx_Shoot_Energy_04" : "fx_Shoot_Energy_00");
  Node& flash = Instantiate(source, &node(), kFlashPosition);
  flash.SetScale(kFlashScale);
  flash.SetActive(true);
}

}  // namespace df
