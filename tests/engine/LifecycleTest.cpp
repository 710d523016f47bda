/*
 * Pins down when the world calls component hooks and which objects its lookups and messages reach.
 * Recorder components append each call to a list shared within a test, so the order across several
 * objects can be compared as plain strings. Some calls act at once, such as SetActive and
 * DestroyImmediate, while Destroy waits for the end of a step. Tests of the first kind therefore
 * check the list without stepping the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace jelly {
namespace {

// Each entry is the id, a dot and the hook's name, so one list shared by several recorders shows
// how their calls interleave.
struct Recorder : Component {
  explicit Recorder(std::vector<std::string>& log, std::string id) : log(log), id(std::move(id)) {}
  void Awake() override { log.push_back(id + ".Awake"); }
  void OnEnable() override { log.push_back(id + ".OnEnable"); }
  void OnDisable() override { log.push_back(id + ".OnDisable"); }
  void Start() override { log.push_back(id + ".Start"); }
  void Update(float) override { log.push_back(id + ".Update"); }
  void LateUpdate(float) override { log.push_back(id + ".LateUpdate"); }
  void OnDestroy() override { log.push_back(id + ".OnDestroy"); }
  void ResetObject() override { log.push_back(id + ".ResetObject"); }
  void AppearEO() override { log.push_back(id + ".AppearEO"); }
  std::vector<std::string>& log;
  std::string id;
};

TEST(Lifecycle, HooksRunInOrder) {
  World w;
  std::vector<std::string> log;
  GameObject& o = w.CreateObject("o");
  o.AddComponent<Recorder>(log, "a");
  w.Step(0.1f);
  w.Step(0.1f);
  // Start appears once, ahead of the first Update, while Awake and OnEnable come before it. The
  // second step adds only Update and LateUpdate.
  const std::vector<std::string> expected = {
      "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST(Lifecycle, TemplateComponentsWakeAfterTheTreeIsBuilt) {
  World w;
  std::vector<std::string> log;
  bool childSeenInAwake = false;
  struct Probe : Component {
    explicit Probe(bool& seen) : seen(seen) {}
    // The template adds the child after this component, so the lookup succeeds only if Awake is
    // held back until the whole template has run.
    void Awake() override { seen = transform().Find("child") != nullptr; }
    bool& seen;
  };
  w.templates().Register("Prefabs/Test/Thing", [&](GameObject& root) {
    root.AddComponent<Probe>(childSeenInAwake);
    w.CreateObject("child", &root.transform()).AddComponent<Recorder>(log, "child");
  });
  GameObject* thing = w.Instantiate("Prefabs/Test/Thing", {1, 2, 3});
  ASSERT_NE(thing, nullptr);
  // The object is named after the last part of the template path.
  EXPECT_EQ(thing->name(), "Thing");
  EXPECT_TRUE(childSeenInAwake);
  EXPECT_EQ(thing->transform().position(), glm::vec3(1, 2, 3));

  w.log().SetEcho(false);
  w.log().StartCapture();
  EXPECT_EQ(w.Instantiate("Prefabs/Test/Missing"), nullptr);
  EXPECT_TRUE(w.log().Contains(LogLevel::Error, "Template not found: Prefabs/Test/Missing"));
}

// A template that extends another finds it in its own set or the shared one; a base that is not
// there yet is an error in the world's log.
TEST(Lifecycle, AMissingBaseTemplateIsAnError) {
  Templates shared;
  shared.Register("Prefabs/Test/Shared", [](GameObject&) {});
  World w;
  w.log().SetEcho(false);
  w.log().StartCapture();
  w.templates().Share(shared);
  w.templates().Register("Prefabs/Test/Own", [](GameObject&) {});
  EXPECT_NE(w.templates().Base("Prefabs/Test/Shared"), nullptr);
  EXPECT_NE(w.templates().Base("Prefabs/Test/Own"), nullptr);
  // Finding a base in either set must log nothing, which leaves the error below to the failed
  // lookup alone.
  EXPECT_TRUE(w.log().Captured().empty());
  EXPECT_EQ(w.templates().Base("Prefabs/Test/Later"), nullptr);
  EXPECT_TRUE(w.log().Contains(LogLevel::Error,
                               "No template \"Prefabs/Test/Later\" to build on: the set that "
                               "makes it is registered later or not at all"));
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivated) {
  World w;
  std::vector<std::string> log;
  GameObject& parent = w.CreateObject("p");
  // The parent is switched off before the child exists. The child is active in itself, yet it must
  // stay unwoken through a whole step because of its parent.
  parent.SetActive(false);
  GameObject& child = w.CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>(log, "c");
  w.Step(0.1f);
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  // Awake and OnEnable run inside SetActive, before any further step.
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(log.back(), "c.OnDisable");
}

TEST(Lifecycle, DeferredDestroyWaitsForTheEndOfTheFrame) {
  World w;
  std::vector<std::string> log;
  struct Killer : Component {
    GameObject* victim = nullptr;
    // Destroy is called in the middle of the frame, which is the case where removal has to be put
    // off.
    void Update(float) override { world().Destroy(*victim); }
  };
  GameObject& victim = w.CreateObject("victim");
  victim.AddComponent<Recorder>(log, "v");
  w.CreateObject("child", &victim.transform()).AddComponent<Recorder>(log, "vc");
  // Created after the victim, so it runs after it in the frame.
  w.CreateObject("killer").AddComponent<Killer>().victim = &victim;
  w.Step(0.1f);
  // The victim still had its whole frame; the child goes before its parent.
  const std::vector<std::string> tail(log.end() - 4, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"vc.OnDisable", "vc.OnDestroy", "v.OnDisable",
                                            "v.OnDestroy"}));
  EXPECT_EQ(w.Find("victim"), nullptr);
  EXPECT_EQ(w.Find("child"), nullptr);
  // The killer is the one object left, so the child was removed along with its parent.
  EXPECT_EQ(w.objectCount(), 1u);
}

TEST(Lifecycle, ImmediateDestroyHidesAtOnce) {
  World w;
  std::vector<std::string> log;
  GameObject& o = w.CreateObject("o");
  o.SetTag("IceCube");
  o.AddComponent<Recorder>(log, "o");
  // This lookup comes before the destroy, so a result kept from it would show up as a stale entry
  // in the lookup further down.
  EXPECT_EQ(w.FindObjectsOfType<Recorder>().size(), 1u);
  // No step follows: the hooks have run and the lookups by class and tag have forgotten the object
  // when this call returns.
  w.DestroyImmediate(o);
  EXPECT_EQ(log.back(), "o.OnDestroy");
  EXPECT_TRUE(w.FindObjectsOfType<Recorder>().empty());
  EXPECT_EQ(w.FindWithTag("IceCube"), nullptr);
}

TEST(Lookups, FindByClassTagAndNameSeeActiveObjectsInCreationOrder) {
  World w;
  std::vector<std::string> log;
  GameObject& a = w.CreateObject("a");
  GameObject& b = w.CreateObject("b");
  GameObject& c = w.CreateObject("c");
  for (GameObject* o : {&a, &b, &c}) {
    o->SetTag("RampMesh");
    o->AddComponent<Recorder>(log, o->name());
  }
  // The middle object is switched off, so the results also show that the remaining ones keep their
  // creation order.
  b.SetActive(false);
  const auto recorders = w.FindObjectsOfType<Recorder>();
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[0]->id, "a");
  EXPECT_EQ(recorders[1]->id, "c");
  EXPECT_EQ(w.FindGameObjectsWithTag("RampMesh"), (std::vector<GameObject*>{&a, &c}));
  EXPECT_EQ(w.Find("b"), nullptr);
  // The class cache follows changes.
  b.SetActive(true);
  EXPECT_EQ(w.FindObjectsOfType<Recorder>().size(), 3u);
  c.SetTag("Untagged");
  EXPECT_EQ(w.FindGameObjectsWithTag("RampMesh").size(), 2u);
  EXPECT_EQ(a.GetComponent<Recorder>(), recorders[0]);
}

TEST(Messages, ReachEveryObjectOnTheLayerActiveOrNot) {
  World w;
  std::vector<std::string> log;
  GameObject& a = w.CreateObject("a");
  GameObject& b = w.CreateObject("b");
  GameObject& other = w.CreateObject("other");
  a.SetLayer(Layers::kResetObjects);
  b.SetLayer(Layers::kResetObjects);
  a.AddComponent<Recorder>(log, "a");
  b.AddComponent<Recorder>(log, "b");
  other.AddComponent<Recorder>(log, "other");
  // It was active when its recorder was added, so it has been woken and still receives the layer
  // message while inactive.
  b.SetActive(false);
  // Never woken, so it has nothing to reset.
  GameObject& asleep = w.CreateObject("asleep");
  asleep.SetLayer(Layers::kResetObjects);
  asleep.SetActive(false);
  asleep.AddComponent<Recorder>(log, "asleep");
  // Adding and deactivating the objects logged hooks of their own, which would otherwise mix with
  // the messages.
  log.clear();
  w.SendMessageToLayer(Layers::kResetObjects, "ResetObject");
  EXPECT_EQ(log, (std::vector<std::string>{"a.ResetObject", "b.ResetObject"}));

  log.clear();
  // A message to one object needs no particular layer: this one was left out of the layer message
  // above.
  w.SendMessage(other, "AppearEO");
  EXPECT_EQ(log, (std::vector<std::string>{"other.AppearEO"}));

  w.log().SetEcho(false);
  w.log().StartCapture();
  // A name no hook answers to leads to a warning and not to a failure.
  w.SendMessage(other, "Explode");
  EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Unknown message: Explode"));
}

}  // namespace
}  // namespace jelly
