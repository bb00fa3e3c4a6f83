/*
 * Turns the overlapping pairs of each step into enter, stay and exit calls on the components of
 * both colliders' nodes. Update clears the touching marks, lets Touch renew or create a contact
 * for what still overlaps, then ends the rest and announces those that remain. A contact that has
 * ended stays in the list until the next Update, so handlers may end contacts while the loops here
 * are running.
 */
#include "engine/physics/Contacts.h"

#include <array>

#include "engine/scene/Node.h"

namespace df {

void Contacts::Update(BroadPhase& broadPhase) {
  // The map owns the contacts and the list only points at them, which works because unordered_map
  // keeps its elements in place when it grows. An ended contact leaves both in the same pass, so
  // no dangling pointer stays behind.
  std::erase_if(_order, [this](Contact* contact) {
    contact->touching = false;
    return contact->ended && _byKey.erase(KeyOf(contact->a.id(), contact->b.id())) > 0;
  });
  for (const auto* pairs : {&broadPhase.SolidPairs(), &broadPhase.TriggerPairs()}) {
    for (const auto& [a, b] : *pairs) {
      if (const auto overlap = a->shape.Collide(b->shape)) Touch(*a, *b, overlap->normal);
    }
  }

  // Exits go first, so that whoever steps from one area into the next ends up inside.
  for (Contact* contact : _order) {
    if (!contact->touching) End(*contact);
  }
  for (Contact* contact : _order) {
    // The flag is set before Enter goes out, so a handler that ends the contact in the middle of
    // it still brings about the Exit.
    if (!contact->ended) Send(*contact, std::exchange(contact->announced, true) ? Phase::Stay : Phase::Enter);
  }
}

void Contacts::Touch(const ColliderPiece& a, const ColliderPiece& b, Vec2 normal) {
  const bool trigger = a.trigger || b.trigger;
  // The key ignores the order of the two, and colliders made of several pieces share one contact.
  const auto [entry, isNew] = _byKey.try_emplace(KeyOf(a.collider->objectId(), b.collider->objectId()),
                                                 Contact{a.collider, b.collider, trigger});
  Contact& contact = entry->second;
  if (isNew) _order.push_back(&contact);
  // When a solid turns into a trigger or back, the old contact ends now and the new one begins in the next
  // step.
  contact.touching = contact.trigger == trigger;
  // If the pair arrives as (b, a) with normal (0, 1), that leads b out of a, so (0, -1) is stored.
  contact.normal = contact.a == a.collider ? normal : -normal;
}

void Contacts::EndAllOf(const Collider& collider) {
  for (Contact* contact : _order) {
    if (contact->a == &collider || contact->b == &collider) End(*contact);
  }
}

void Contacts::End(Contact& contact) {
  // Marking the contact before sending keeps a handler that ends it again from causing a second
  // Exit.
  if (!std::exchange(contact.ended, true) && contact.announced) Send(contact, Phase::Exit);
}

void Contacts::Send(const Contact& contact, Phase phase) {
  for (const Collision& view :
       {Collision{contact.b, contact.a, contact.normal}, {contact.a, contact.b, -contact.normal}}) {
    const Node& own = view.ownCollider->node();
    SendTo(own, contact, phase, view);
    // A body on another node hears of it too; one on the collider's own node is not told twice.
    if (const Body* body = view.ownCollider->body(); body && &body->node() != &own)
      SendTo(body->node(), contact, phase, view);
  }
}

void Contacts::SendTo(const Node& node, const Contact& contact, Phase phase, const Collision& view) {
  static constexpr std::array kTriggerEvents{&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                             &Component::OnTriggerExit};
  static constexpr std::array kCollisionEvents{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                               &Component::OnCollisionExit};
  // Enter is 0, Stay 1 and Exit 2, so both tables must keep the order of Phase.
  const auto event = static_cast<std::size_t>(phase);
  for (int i = 0; i < node.componentCount(); ++i) {
    // An earlier handler has switched a collider off, and the exit has gone out already.
    if (contact.ended && phase != Phase::Exit) return;
    Component& listener = node.component(i);
    if (!listener.isActiveAndEnabled() || !node.activeInHierarchy()) continue;
    listener.Guard("contact", [&] {
      contact.trigger ? (listener.*kTriggerEvents[event])(*view.collider)
                      : (listener.*kCollisionEvents[event])(view);
    });
  }
}

}  // namespace df
