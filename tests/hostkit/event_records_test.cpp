#include "movarix/hostkit/event_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "movarix/headless/slider_form.h"

namespace movarix::hostkit {
namespace {

using control::Event;

// A backend's notification structure, as the Win32 host has them.
struct Drop {
  void* data = nullptr;
  int effect = 0;
  short button = 0, shift = 0;
  float x = 0, y = 0;
  short state = 0;
};

// The handlers' types are checked against the declarations when they compile.
static_assert(TakesArgumentsOf<Event::MouseDown, short&, short&, float&, float&>());
static_assert(!TakesArgumentsOf<Event::MouseDown, short&, short&, float&>());        // one short
static_assert(!TakesArgumentsOf<Event::MouseDown, int&, short&, float&, float&>());  // 32 bits
static_assert(!TakesArgumentsOf<Event::OLEGiveFeedback, short&, short&>());  // Effect is Long
static_assert(TakesArgumentsOf<Event::OLEGiveFeedback, int&, short&>());
static_assert(TakesArgumentsOf<Event::Click>());

TEST(EventRecords, AHandlerGetsTheArgumentsInOrderAndWhatItLeavesGoesBackAsTheDeclaredType) {
  std::vector<Variant> args = {Variant::FromLong(1), Variant::FromBoolean(kTrue)};
  const EventRecord record(static_cast<host::DispId>(Event::OLEGiveFeedback), args);
  ASSERT_TRUE(record.Known());
  EXPECT_EQ(record.Name(), "OLEGiveFeedback");
  ASSERT_EQ(record.Params().size(), 2u);
  EXPECT_EQ(record.Params()[1].name, "DefaultCursors");
  Deliver<Event::OLEGiveFeedback, int&, short&>(record, [](int& effect, short& cursors) {
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(cursors, -1);
    effect = 2;
    cursors = 0;
  });
  EXPECT_EQ(args[0].Type(), VarType::kLong);
  EXPECT_EQ(args[0].AsLong(), 2);
  EXPECT_EQ(args[1].Type(), VarType::kBoolean);  // a Boolean, not the handler's short
  EXPECT_EQ(args[1].AsBoolean(), kFalse);
}

TEST(EventRecords, FieldsOfAStructureTakeTheArgumentsAndGiveThemBack) {
  auto data = std::make_shared<host::DataObject>();
  std::vector<Variant> args = {Variant::FromObject(data), Variant::FromLong(3),
                               Variant::FromInteger(1),   Variant::FromInteger(4),
                               Variant::FromSingle(2.5f), Variant::FromSingle(-7.0f),
                               Variant::FromInteger(2)};
  const EventRecord record(static_cast<host::DispId>(Event::OLEDragOver), args);
  Drop d;
  DeliverFields<Event::OLEDragOver>(
      record, d,
      [&](Drop& filled) {
        EXPECT_EQ(filled.data, data.get());
        EXPECT_EQ(filled.effect, 3);
        EXPECT_EQ(filled.shift, 4);
        EXPECT_EQ(filled.y, -7.0f);
        EXPECT_EQ(filled.state, 2);
        filled.effect = 0;  // refuses the drop
        filled.data = nullptr;
        filled.x = 9.0f;
      },
      &Drop::data, &Drop::effect, &Drop::button, &Drop::shift, &Drop::x, &Drop::y, &Drop::state);
  EXPECT_EQ(args[1].AsLong(), 0);
  EXPECT_EQ(args[4].AsSingle(), 9.0f);
  EXPECT_EQ(args[0].AsObject(), data);  // the data object goes on as it was
}

// Through the control: what a handler assigns is what the control goes on with (a KeyDown
// whose code the handler clears moves nothing), as on every host.
TEST(EventRecords, TheControlGoesOnWithWhatTheHandlerLeft) {
  headless::HeadlessHost host;
  headless::SliderForm form(host);
  form.Site().onEvent = [](host::DispId id, std::span<Variant> args) {
    const EventRecord record(id, args);
    if (record.Event() != Event::KeyDown) return;
    Deliver<Event::KeyDown, short&, short&>(record, [](short& key, short&) { key = 0; });
  };
  Integer key = model::kVkRight, shift = 0;
  form.Slider().UserControl_KeyDown(key, shift);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(form.Slider().Value(), 0);
  form.Site().onEvent = nullptr;
  key = model::kVkRight;
  form.Slider().UserControl_KeyDown(key, shift);
  EXPECT_EQ(form.Slider().Value(), 1);
}

TEST(EventRecords, AnIdentifierOfNoEventHasNoRecordAndNoRow) {
  std::vector<Variant> args;
  const EventRecord record(99, args);
  EXPECT_FALSE(record.Known());
  EXPECT_EQ(record.Name(), "");
  struct Row {
    Event event;
  };
  constexpr std::array<Row, 1> rows = {Row{Event::Click}};
  EXPECT_EQ(RowOf(rows, record.Event()), nullptr);
  static_assert(!OneRowPerEvent(rows));
}

}  // namespace
}  // namespace movarix::hostkit
