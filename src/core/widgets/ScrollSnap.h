#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRect.h"

namespace df {

/// Beside a horizontal ScrollView: glides the strip to the nearest page when it is let go.
class ScrollSnap : public Component, public DragHandler {
 public:
  using OnSelected = Callback<void(int)>;
  using OnScrollSelected = Callback<void(int)>;

  Handle<UiRect> rect;
  /// Each of its children is a page.
  Handle<UiRect> content;
  int snapWidth = 50;

  int index() const { return _index; }
  /// Sizes the strip for its pages.
  void Reload();
  /// Hears the page chosen at the end of a drag.
  void SetCallback(OnSelected callback) { _callback = std::move(callback); }
  /// Hears the nearest page in every frame of a drag.
  void SetScrollCallback(OnScrollSelected callback) { _scrollCallback = std::move(callback); }
  /// Glides to a page after a moment, and calls no callback.
  void SetIndex(int idx);

  void Describe(Fields& fields) override;
  void Start() override { Reload(); }
  void Update() override;
  void OnDisable() override { _dragging = false; }
  void OnBeginDrag(const PointerEvent&) override { _dragging = true; }
  void OnEndDrag(const PointerEvent&) override;

 private:
  int NearestPage() const;
  Routine SelectSoon(int page);
  void Select(int page);
  void Glide();

  OnSelected _callback;
  OnScrollSelected _scrollCallback;
  bool _dragging = false;
  bool _moving = false;
  float _goalPosition = 0;
  int _index = 0;
};

}  // namespace df
