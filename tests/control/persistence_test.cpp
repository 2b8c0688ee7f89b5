#include <gtest/gtest.h>

#include "movarix/control/dispatch.h"
#include "movarix/headless/json_bag.h"
#include "support/case_name.h"
#include "support/slider_fixture.h"

namespace movarix {
namespace {

using Entries = std::vector<std::pair<std::string, Variant>>;
using Expected = std::vector<std::pair<std::string, Long>>;

struct LoadCase {
  const char* name;
  Entries bag;
  Expected properties;  // read through the getters, Booleans as -1 / 0
  Long picID;
};

class Loading : public testing::SliderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, AssignsEveryKeyInOrderThroughTheSetters) {
  const LoadCase& c = GetParam();
  host::MemoryPropertyBag bag;
  for (const auto& [k, v] : c.bag) bag.Set(k, v);
  Load(bag);
  for (const auto& [name, value] : c.properties) {
    EXPECT_EQ(control::GetProperty(slider(), name)->ToLongValue(), value) << name;
  }
  EXPECT_EQ(slider().S().PicID(), c.picID);
  EXPECT_TRUE(TakeEvents().empty());  // loading raises no ValueChanged
  EXPECT_TRUE(IsTrue(state().LiveValueChanged));
  EXPECT_FALSE(IsTrue(state().SuppressDraw));
}

INSTANTIATE_TEST_SUITE_P(
    Persistence, Loading,
    ::testing::Values(
        LoadCase{"new_control",
                 {},
                 {{"Enabled", -1},      {"LargeChange", 5},
                  {"SmallChange", 1},   {"Min", 0},
                  {"Max", 10},          {"Value", 0},
                  {"TickFrequency", 1}, {"BackColor", -2147483633},
                  {"ShowToolTip", -1},  {"RaiseValueChanged", 1},
                  {"BackStyle", 1},     {"Orientation", 0},
                  {"TickStyle", 0},     {"ColorStyle", 0},
                  {"ShowFocusRect", 0}, {"OLEDropMode", 0},
                  {"TextPosition", 0},  {"SelectRange", 0},
                  {"SelStart", 0},      {"SelLength", 0}},
                 1},
        LoadCase{"max_value_and_selstart",
                 {{"Max", Variant::FromLong(100)},
                  {"Value", Variant::FromLong(50)},
                  {"SelStart", Variant::FromLong(50)}},
                 {{"Value", 50}, {"SelStart", 50}},
                 1},
        // Max stays 10 and clamps Value; then the missing SelStart (0) sets Value to 0.
        LoadCase{"value_alone", {{"Value", Variant::FromLong(50)}}, {{"Value", 0}}, 1},
        LoadCase{"min_alone",
                 {{"Min", Variant::FromLong(20)}},
                 {{"Min", 20}, {"Max", 10}, {"Value", 10}, {"SelStart", 10}},
                 1},
        LoadCase{
            "enabled_as_the_number_one", {{"Enabled", Variant::FromLong(1)}}, {{"Enabled", -1}}, 1},
        LoadCase{"disabled", {{"Enabled", Variant::FromBool(false)}}, {{"Enabled", 0}}, 3},
        LoadCase{"text_and_fractions_convert",
                 {{"Max", Variant::FromString("20")},
                  {"LargeChange", Variant::FromDouble(2.5)},
                  {"SmallChange", Variant::FromDouble(3.5)}},
                 {{"Max", 20}, {"LargeChange", 2}, {"SmallChange", 4}},
                 1},
        LoadCase{"a_selection_keeps_its_own_start",
                 {{"SelectRange", Variant::FromBool(true)},
                  {"Value", Variant::FromLong(3)},
                  {"SelStart", Variant::FromLong(7)},
                  {"SelLength", Variant::FromLong(2)}},
                 {{"Value", 3}, {"SelStart", 7}, {"SelLength", 2}},
                 1}),
    testing::CaseName());

using Persistence = testing::SliderTest;

TEST_F(Persistence, SavingANewControlWritesNothing) {
  host::MemoryPropertyBag bag;
  form->Save(bag);
  EXPECT_TRUE(bag.Empty());
  EXPECT_TRUE(bag.Children().empty());
}

TEST_F(Persistence, EveryChangedPropertyRoundTrips) {
  const Expected changed = {
      {"Enabled", 0},     {"LargeChange", 3},       {"SmallChange", 2},   {"Min", -20},
      {"Max", 80},        {"Orientation", 1},       {"TickFrequency", 4}, {"TickStyle", 2},
      {"BackColor", 255}, {"ColorStyle", 2},        {"ShowToolTip", 0},   {"ShowFocusRect", -1},
      {"OLEDropMode", 1}, {"TextPosition", 1},      {"SelectRange", -1},  {"SelStart", 12},
      {"SelLength", 9},   {"RaiseValueChanged", 0}, {"BackStyle", 0},     {"Value", 33},
  };
  for (const auto& [name, value] : changed) {
    ASSERT_EQ(control::SetProperty(slider(), name, Variant::FromLong(value)),
              control::AssignResult::kDone);
  }
  host::MemoryPropertyBag bag;
  form->Save(bag);
  EXPECT_EQ(bag.Entries().size(), 20u);
  // Through the file format and back.
  std::string error;
  auto reread = headless::ParseJsonBag(headless::FormatJsonBag(bag), error);
  ASSERT_TRUE(reread) << error;
  Load(*reread);
  for (const auto& [name, value] : changed) {
    EXPECT_EQ(control::GetProperty(slider(), name)->ToLongValue(), value) << name;
  }
  EXPECT_EQ(slider().S().cc(), 2);
  EXPECT_EQ(slider().S().Tick(), 2);
  EXPECT_EQ(slider().S().O(), 1);
  EXPECT_EQ(slider().S().PicID(), 3);
}

TEST_F(Persistence, ABadKeyIsSkippedWhenSilent) {
  Error().SetSilentError(kTrue);
  host::MemoryPropertyBag bag;
  bag.Set("OLEDropMode", Variant::FromLong(70000));
  bag.Set("SelLength", Variant::FromLong(4));
  Load(bag);
  EXPECT_EQ(slider().OLEDropMode(), 0);
  EXPECT_EQ(slider().SelLength(), 4);
  EXPECT_FALSE(IsTrue(state().SuppressDraw));
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(Persistence, ABadKeyEndsTheReadingWhenNotSilent) {
  host::MemoryPropertyBag bag;
  bag.Set("OLEDropMode", Variant::FromLong(70000));
  bag.Set("SelLength", Variant::FromLong(4));
  bag.Set("Max", Variant::FromLong(50));
  Load(bag);
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  const std::string& report = host.MessageBoxes()[0].text;
  EXPECT_NE(report.find("Error no.: 6\r\n"), std::string::npos);
  EXPECT_NE(report.find("Line/Procedure: 150/UserControl_ReadProperties"), std::string::npos);
  EXPECT_EQ(slider().Max(), 50);              // read before the bad key
  EXPECT_EQ(slider().SelLength(), 0);         // after it: not read
  ASSERT_EQ(host.MessageBoxes().size(), 1u);  // the only report
  // The keys not read take their defaults, and the closing steps run: a working control.
  EXPECT_EQ(slider().RaiseValueChanged(), cDynamicValueChanged);
  EXPECT_EQ(slider().BackStyle(), cUndurchsichtig);
  EXPECT_FALSE(IsTrue(state().SuppressDraw));
  EXPECT_TRUE(IsTrue(state().LiveValueChanged));
  EXPECT_NE(site().UserSurface().Pixel(1, 1), kMagenta);
  const host::Picture before = site().UserSurface().Image();
  slider().SetBackColor(RGB(255, 0, 0));
  EXPECT_FALSE(site().UserSurface().Image().SamePixels(before));
  TakeEvents();
  slider().SetValue(3);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ValueChanged"});
}

TEST_F(Persistence, TheBooleanWordsAreNoNumbers) {
  struct Case {
    const char* key;
    const char* text;
    Long silentValue;  // a failing key keeps the 0 of a fresh object
    bool reported;
  };
  for (const Case& c :
       {Case{"Max", "True", 0, true}, Case{"LargeChange", " true ", 0, true},
        Case{"OLEDropMode", "True", 0, true}, Case{"Max", "&H10", 16, false},
        Case{"ShowFocusRect", "True", -1, false}, Case{"Enabled", "False", 0, false}}) {
    host::MemoryPropertyBag bag;
    bag.Set(c.key, Variant::FromString(c.text));
    Error().SetSilentError(kTrue);
    Load(bag);
    EXPECT_EQ(control::GetProperty(slider(), c.key)->ToLongValue(), c.silentValue)
        << c.key << " " << c.text;
    Error().SetSilentError(kFalse);
    host.ClearMessageBoxes();
    Load(bag);
    ASSERT_EQ(host.MessageBoxes().size(), c.reported ? 1u : 0u) << c.key << " " << c.text;
    if (c.reported) {
      EXPECT_NE(host.MessageBoxes()[0].text.find("Error no.: 13\r\n"), std::string::npos);
    }
  }
}

TEST_F(Persistence, AValueOfTheWrongTypeGoesThroughTheFailureRule) {
  std::string error;
  auto bag = headless::ParseJsonBag(R"({"Max": "lots", "Min": [1], "Value": null})", error);
  ASSERT_TRUE(bag);
  Error().SetSilentError(kTrue);
  Load(*bag);
  // Each bad key is skipped; its property keeps what a fresh object holds, 0.
  EXPECT_EQ(slider().Max(), 0);
  EXPECT_EQ(slider().Min(), 0);
  EXPECT_EQ(slider().LargeChange(), 5);  // the keys after them are read
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST(JsonBag, FormatAndBadFiles) {
  host::MemoryPropertyBag bag;
  bag.Set("Max", Variant::FromLong(100));
  bag.Set("Enabled", Variant::FromBoolean(kFalse));
  bag.Child("S").Set("PicID", Variant::FromLong(3));
  EXPECT_EQ(headless::FormatJsonBag(bag),
            "{\n  \"Max\": 100,\n  \"Enabled\": false,\n  \"S\": {\n    \"PicID\": 3\n  }\n}\n");
  std::string error;
  for (const char* bad : {"", "{", "[1, 2]", "42", "{\"Max\": 1,}"}) {
    EXPECT_FALSE(headless::ParseJsonBag(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  auto big = headless::ParseJsonBag(R"({"Max": 3000000000, "Value": 2.5})", error);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->Find("Max")->Type(), VarType::kDouble);
  EXPECT_THROW(big->Find("Max")->ToLongValue(), RuntimeError);
}

// A bag as text: its entries in order, then the thumb's ("Max=3 Min=2 | S: cc=1").
std::string Describe(const host::MemoryPropertyBag& bag) {
  std::string out;
  const auto entries = [&](const host::MemoryPropertyBag& b) {
    for (const auto& [key, value] : b.Entries()) {
      out += key + "=";
      out += value.Type() == VarType::kObject ? "structure"
             : value.Type() == VarType::kNull ? "null"
             : value.Type() == VarType::kLong ? value.ToText() + "L"
                                              : value.ToText();
      out += ' ';
    }
  };
  entries(bag);
  if (const host::MemoryPropertyBag* s = bag.FindChild("S"); s != nullptr && !s->Empty()) {
    out += "| S: ";
    entries(*s);
  }
  if (!out.empty()) out.pop_back();
  return out;
}

TEST(JsonBag, TheLastOfKeysGivenTwiceWinsAndStructuresAreValues) {
  struct Case {
    const char* text;
    const char* bag;
  };
  for (const Case& c : {
           Case{R"({"Max": 1, "Min": 2, "Max": 3})", "Max=3L Min=2L"},
           Case{R"({"Max": 7, "Min": -7, "Value": 2147483648})", "Max=7L Min=-7L Value=2147483648"},
           Case{R"({"S": {"PicID": 2}, "S": {"cc": 1}})", "| S: cc=1L"},
           Case{R"({"S": {"PicID": 2}, "Max": 4, "S": 5})", "Max=4L S=5L"},
           Case{R"({"S": 5, "S": {"cc": 1}})", "| S: cc=1L"},
           Case{R"({"S": {"O": 1, "O": 0, "S": {"x": 1}}})", "| S: O=0L S=structure"},
           Case{R"({"Max": {"a": [1, {"b": 2}], "Max": 9}, "Min": 4, "Value": null})",
                "Max=structure Min=4L Value=null"},
           Case{R"({"Min": [[], [[{}]]], "Max": true})", "Min=structure Max=True"},
       }) {
    std::string error;
    const auto bag = headless::ParseJsonBag(c.text, error);
    ASSERT_TRUE(bag) << c.text << ": " << error;
    EXPECT_EQ(Describe(*bag), c.bag) << c.text;
  }
  std::string error;
  for (const char* bad : {"[{\"Max\": 1}]", "{\"Max\": 1} x", "{\"Max\": [1}", "\"S\""}) {
    EXPECT_FALSE(headless::ParseJsonBag(bad, error)) << bad;
  }
  EXPECT_FALSE(headless::ParseJsonBag("[1, 2]", error));
  EXPECT_EQ(error, "not a JSON object");
  EXPECT_FALSE(headless::ParseJsonBag("[1, 2", error));
  EXPECT_EQ(error, "not valid JSON");
}

TEST(JsonBag, AControlsBagKeepsOnlyTheKeysItReads) {
  struct Case {
    const char* text;
    const char* bag;
  };
  for (const Case& c : {
           Case{R"({"k1": 1, "Max": 1, "k2": [1, {"Max": 2}], "Min": 2, "k1": 3, "Max": 3})",
                "Max=3L Min=2L"},
           Case{R"({"S": {"PicID": 2, "x": 1, "S": {"cc": 4}}, "Value": 4, "cc": 5})",
                "Value=4L | S: PicID=2L"},
           Case{R"({"max": 1, "MAX": 2, "Max ": 3, "": 4, "S": {"picid": 1}})", ""},
           Case{R"({"Min": null, "other": null, "S": {"O": [1], "o": [1]}})",
                "Min=null | S: O=structure"},
       }) {
    std::string error;
    const auto bag = headless::ParseControlBag(c.text, error);
    ASSERT_TRUE(bag) << c.text << ": " << error;
    EXPECT_EQ(Describe(*bag), c.bag) << c.text;
  }
  // Every key a slider saves comes back.
  headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
  headless::SliderForm form(host);
  Tavrin& slider = form.Slider();
  slider.SetMax(90);
  slider.SetValue(30);
  slider.SetSelectRange(kTrue);
  slider.SetSelStart(20);
  slider.SetTickStyle(cBoth);
  host::MemoryPropertyBag saved;
  form.Save(saved);
  std::string error;
  const auto all = headless::ParseJsonBag(headless::FormatJsonBag(saved), error);
  const auto own = headless::ParseControlBag(headless::FormatJsonBag(saved), error);
  ASSERT_TRUE(all && own);
  EXPECT_EQ(Describe(*own), Describe(*all));
  EXPECT_EQ(Describe(*own), Describe(saved));
  std::string error2;
  for (const char* bad : {"", "[1]", "{\"Max\": 1,}", "{\"other\": [1}"}) {
    EXPECT_FALSE(headless::ParseControlBag(bad, error2)) << bad;
  }
}

TEST(MemoryBag, SetFindAndRemoveKeepTheOrderOfFirstWriting) {
  host::MemoryPropertyBag bag;
  for (const char* key : {"a", "b", "c", "d"}) bag.Set(key, Variant::FromString(key));
  bag.Set("b", Variant::FromLong(2));
  bag.Remove("a");
  bag.Remove("missing");
  bag.Set("a", Variant::FromLong(1));
  bag.Remove("c");
  EXPECT_EQ(Describe(bag), "b=2L d=d a=1L");
  EXPECT_EQ(bag.Find("c"), nullptr);
  ASSERT_NE(bag.Find("d"), nullptr);
  EXPECT_EQ(bag.Find("d")->ToText(), "d");
  const host::MemoryPropertyBag copy = bag;  // a copy finds its own entries
  bag.Set("d", Variant::FromLong(4));
  EXPECT_EQ(copy.Find("d")->ToText(), "d");
  EXPECT_EQ(bag.Find("d")->ToText(), "4");
}

}  // namespace
}  // namespace movarix
