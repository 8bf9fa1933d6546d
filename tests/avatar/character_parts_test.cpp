/*
 * Dresses figures through the assembler and checks what shows in their slots, in which colour, and
 * what is left once parts are swapped, tried on or destroyed. Most tests assemble an avatar from
 * JSON, change it with TrySetParts and read it back by object name or paint. Special items get
 * closer tests: they cover other parts, follow the bones of the figure and must uncover those
 * parts when they go. Some steps need frames to pass first, so the tests run the clock before they
 * look.
 */
#include <set>

#include "avatar/special_items.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/render/3d/flats.h"
#include "engine/scene/layers.h"
#include "net/models/item_convertible.h"
#include "tests/avatar/avatar_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// The item number is what a slot takes; the row is what PartsIDList reports for the same helmet.
constexpr int kHelmet = 50, kHelmetRow = 12250;
// In tests/content/avatar/rows.yaml.
constexpr int kFirstTestRow = 990001, kPet = 41, kPetEmotion = 990002;

// Reads the colour laid over one material of the part, and gives an empty string where none was
// laid. The slot must hold a part with a skinned renderer on the object itself.
std::string PaintOf(Ref<CharacterParts> avatar, AvatarItemScriptData::Kind kind, size_t material = 0) {
  const auto renderer = avatar->GetPartsInfo(kind)->go_MyPartObject->GetComponent<SkinnedMeshRenderer>();
  const auto color = renderer->Overrides(material).Get<Color>(MaterialKey::kColor);
  return color ? "#" + color->ToHex() : "";
}

TEST_F(AvatarTest, ReadsColoursInEveryForm) {
  constexpr int kFirst = 0xFFB000;
  // A number without "#" is not read as a colour value: "12" gives 0x6500E9, while "28" and "-1"
  // fall back to kFirst. Malformed text falls back too, but an empty string gives 0. Eight digits
  // fill all 32 bits, so the expected value needs the cast to int; nine digits are refused.
  const std::pair<std::string_view, int> cases[] = {
      {"#FF0000", 0xFF0000}, {"12", 0x6500E9},      {"", 0},         {"#FFA300FF", static_cast<int>(0xFFA300FF)},
      {"28", kFirst},        {"-1", kFirst},        {"red", kFirst}, {"#12G", kFirst},
      {"#", kFirst},         {"#123456789", kFirst}};
  for (const auto& [text, value] : cases) EXPECT_EQ(CharacterAssembler::ColorHexaCodeToDecimal(text), value) << text;
  // 4660 is 0x1234, padded with zeros to six digits.
  EXPECT_EQ(CharacterAssembler::ColorDecimalToHexaCode(4660), "#001234");
  // A list of 25 numbers comes back as 19 parts, so the result does not grow with a longer input.
  EXPECT_EQ(CharacterAssembler::ConvertPlayerPartsInfo(std::vector<int>(25)).size(), 19u);
}

TEST_F(AvatarTest, DressesAnAvatarFromAWireRecord) {
  const auto avatar = Assemble<IItemConvertible>(R"({"body":2,"face":1,"hair":3,"mustache":1,"bodyUp":7,"bodyDown":1,
      "feet":2,"fingerL":1,"fingerR":2,"wristR":1,"colorHair":"#102030","colorEye":"16"})");

  // The face's name carries the body's number before its own: body 2 with face 1 shows Face-2-1.
  // The left wrist is not in the record and stays empty.
  const std::pair<Kind, std::string_view> parts[] = {
      {Kind::Body, "Body-2"},         {Kind::Face, "Face-2-1"},       {Kind::Hair, "Hair-3"},
      {Kind::BodyUp, "BodyUp-7"},     {Kind::BodyDown, "BodyDown-1"}, {Kind::Feet, "Feet-2"},
      {Kind::FingersL, "FingersL-1"}, {Kind::FingersR, "FingersR-2"}, {Kind::WristL, ""},
      {Kind::WristR, "WristR-1"}};
  for (const auto& [kind, name] : parts) EXPECT_EQ(Shown(avatar, kind), name);
  // One hair colour paints the eyebrows and the mustache as well.
  for (const Kind kind : {Kind::Hair, Kind::Eyebrows, Kind::Mustache}) EXPECT_EQ(PaintOf(avatar, kind), "#102030");
  // The eye colour goes on the face's second material only. Its code "16" has no "#", and comes
  // out as #006CE0.
  EXPECT_EQ(PaintOf(avatar, Kind::Face, 0), "");
  EXPECT_EQ(PaintOf(avatar, Kind::Face, 1), "#006CE0");
  EXPECT_EQ(avatar->GetPartsInfo(Kind::Hair)->go_MyPartObject->Layer(), Layers::Named("Squeeze_Exclude_Item"));
  EXPECT_TRUE(avatar->miniMapMarker->IsActive());

  // The anchors that the tables use.
  EXPECT_GT(avatar->GetPartsInfo(Kind::Eyebrows)->tf_Bone->Child(0)->Position().y, 1.7f);
  EXPECT_TRUE(avatar->GetPartsInfo(Kind::BodyDown)->tf_Bone->Child(0));
  EXPECT_GT(avatar->Object()->FindDescendant("Bip001 R Hand")->Position().x, 0);
}

// The libraries hold every part that can be worn, and each is made when a figure first puts it on.
TEST_F(AvatarTest, APartIsMadeWhenAFigureFirstPutsItOn) {
  // Names the library parts whose mesh has been made so far. Inactive objects are included, so
  // that a hidden part cannot escape the count.
  const auto made = [&] {
    std::set<std::string> names;
    for (const Ref<SkinnedMeshRenderer> renderer :
         m_assembler->FbxParts()->GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
      if (renderer->GetMesh()->IsMade()) names.insert(renderer->Object()->Name());
    }
    return names;
  };
  EXPECT_THAT(made(), testing::IsEmpty());
  const auto avatar = Assemble(R"({"hair":3})");
  EXPECT_EQ(Shown(avatar, Kind::Hair), "Hair-3");
  EXPECT_THAT(made(), testing::Contains("Hair-3"));
  EXPECT_THAT(made(), testing::Not(testing::Contains("Hair-2")));
}

TEST_F(AvatarTest, SurvivesAMalformedRecord) {
  // Body 99 takes the face with it, because a face is chosen for its body. Hair 2 is still found
  // even with gender 200, and its unreadable colour becomes the fallback #FFB000.
  const auto avatar =
      Assemble(R"({"body":99,"hair":2,"bodyUp":-2147483648,"glasses":777,"colorHair":"#nope","colorEye":"#1234567"})",
               Gender{200});
  for (const Kind kind : {Kind::Body, Kind::Face, Kind::BodyUp, Kind::Glasses}) EXPECT_EQ(Shown(avatar, kind), "");
  EXPECT_EQ(PaintOf(avatar, Kind::Hair), "#FFB000");
  // The slot keeps the number it was asked for although nothing shows, so an id alone does not
  // prove that a part is there.
  EXPECT_EQ(avatar->GetPartsInfo(Kind::Glasses)->id, 777);
  // A few frames run so that the updates meet the half-dressed figure too.
  Step(3);
}

TEST_F(AvatarTest, LeavesNothingBehindWhenABuildFails) {
  // Without its renderer the default pair of shoes makes the build throw partway. The parent was
  // handed in before that, so a child left under it would be a half-built figure.
  m_assembler->GetPartsObject(Gender::Man, Kind::Feet, "Feet-0", -1)->GetComponent<Renderer>()->DestroyComponentNow();
  const auto parent = SceneObject::Create("Parent");
  EXPECT_ANY_THROW(m_assembler->RefineCreatePlayer(false, "Guest", false, parent, "Guest", Gender::Man,
                                                   CharacterAssembler::ConvertPlayerPartsInfo(EquipItem{})));
  EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(AvatarTest, EveryItemOfTheTableCanBeWornAndFindsItsBones) {
  for (const Gender gender : {Gender::Man, Gender::Woman}) {
    const auto avatar = Assemble("{}", gender);
    // Passes over the other gender's items, the rows added for tests, and kinds for which the
    // avatar has no slot.
    for (const AvatarItemScriptData& item : GetScript<AvatarItemScript>()->GetList()) {
      if ((item.gender != gender && item.gender != Gender::Commom) || item.id >= kFirstTestRow ||
          !avatar->GetPartsInfo(item.kind))
        continue;
      SCOPED_TRACE(item.id);
      avatar->TrySetParts(item.kind, item.item_id, false);
      const Ref<SceneObject> part = avatar->GetPartsInfo(item.kind)->go_MyPartObject;
      ASSERT_TRUE(part);
      // The bones must lie within this avatar: a part still bound to a skeleton elsewhere would
      // not move with the figure.
      for (const Ref<SceneObject> bone : part->GetComponentInChildren<SkinnedMeshRenderer>()->Bones())
        EXPECT_TRUE(bone && bone->IsWithin(avatar->Object()));
    }
  }
}

TEST_F(AvatarTest, TriesOnWithoutChangingWhatIsWorn) {
  const auto avatar = Assemble(R"({"face":2,"hair":1,"colorHair":"#111111"})", Gender::Woman);
  const auto worn = avatar->GetCurrentParts(Kind::Skate);
  // The last argument marks a try-on. Trying body 3 also replaces the face, so the worn face 2
  // shows as Face-3-2.
  avatar->TrySetParts(Kind::Body, 3, true);
  avatar->TrySetParts(Kind::Hair, 4, true);
  avatar->TrySetParts(Kind::HairColor, 0x222222, true);
  avatar->TrySetParts(Kind::Mustache, 1, false);
  EXPECT_EQ(Shown(avatar, Kind::Face), "Face-3-2");
  EXPECT_EQ(PaintOf(avatar, Kind::Hair), "#222222");
  EXPECT_EQ(avatar->GetCurrentParts(Kind::Skate), worn);

  const Ref<SceneObject> tried = avatar->GetPartsInfo(Kind::Hair)->go_MyPartObject;
  // Wearing the hair that is being tried on keeps the object already made. The colour was only
  // tried, so the paint returns to the worn #111111.
  avatar->TrySetParts(Kind::Hair, 4, false);
  EXPECT_EQ(avatar->GetPartsInfo(Kind::Hair)->go_MyPartObject, tried);
  EXPECT_EQ(PaintOf(avatar, Kind::Hair), "#111111");
  EXPECT_EQ(avatar->DestroyDisabledObjects(), 4);  // body, face, hair, and one for the colour
  // The first call leaves nothing for the second to destroy.
  EXPECT_EQ(avatar->DestroyDisabledObjects(), 0);
}

TEST_F(AvatarTest, ADressKeepsTheBottomHidden) {
  const auto avatar = Assemble(R"({"bodyUp":6,"bodyDown":1})", Gender::Woman);
  EXPECT_EQ(Shown(avatar, Kind::BodyDown), "");
  // Hiding and showing the whole figure must not switch the covered bottom back on.
  avatar->SetShowCharacter(false);
  avatar->SetShowCharacter(true);
  EXPECT_EQ(Shown(avatar, Kind::BodyUp), "BodyUp-6");
  EXPECT_EQ(Shown(avatar, Kind::BodyDown), "");
}

TEST_F(AvatarTest, SeatsAUserWithoutHeadOrShadow) {
  // The outfit holds a helmet on purpose: the empty Glasses slot below then shows that headwear is
  // left out, not merely missing from the record.
  const auto outfit = CharacterAssembler::ConvertPlayerPartsInfo(EquipItem{.glasses = kHelmet});
  const auto avatar =
      m_assembler->RefineCreateTablePlayerParts(false, nullptr, {{1, 0, 2}, 90}, "Ann", Gender::Woman, outfit);
  EXPECT_EQ(avatar->Object()->Position(), Vec3(1, 0, 2));
  for (const Kind kind : {Kind::Face, Kind::Hair, Kind::Glasses}) EXPECT_EQ(Shown(avatar, kind), "");
  EXPECT_EQ(Shown(avatar, Kind::Body), "Body-0");
  EXPECT_FALSE(avatar->playerShadow->IsActive());
}

TEST_F(AvatarTest, ASpecialItemCoversPartsFollowsTheHeadAndGoesWithItsSlot) {
  const auto avatar = Assemble(R"({"hair":2,"glasses":50})");
  const Ref<SceneObject> helmet = avatar->GetPartsInfo(Kind::Glasses)->go_MyPartObject;
  EXPECT_THAT(avatar->PartsIDList(), ElementsAre(kHelmetRow));
  // Three calls that could bring the hair back: a new action setup, showing the figure, and
  // putting on other hair. The helmet must keep hair and ears covered through them.
  avatar->SetAction(false, true, {});
  avatar->SetShowCharacter(true);
  avatar->TrySetParts(Kind::Hair, 1, false);
  EXPECT_EQ(Shown(avatar, Kind::Hair), "");
  EXPECT_FALSE(avatar->Object()->FindDescendant("Ears")->IsActive());

  const Ref<SceneObject> head = avatar->GetPartsInfo(Kind::Eyebrows)->tf_Bone;
  const Ref<SceneObject> rig = avatar->GetPartsInfo(Kind::Body)->tf_Bone;
  // Moves two bones of the figure by hand. After four seconds the helmet's own Head and Rig must
  // stand where those bones stand.
  head->SetLocalPosition({0, 1, 1});
  rig->SetLocalPosition({0.3f, 0, 0});
  RunFor(4s);
  EXPECT_NEAR(glm::distance(helmet->FindDescendant("Head")->Position(), head->Position()), 0, 1e-4);
  EXPECT_NEAR(glm::distance(helmet->FindDescendant("Rig")->Position(), rig->Position()), 0, 1e-4);  // its root too
  EXPECT_EQ(helmet->FindDescendant("Head")->ChildCount(), 2);  // the antenna, and one lasting effect

  // Ordinary glasses replace the helmet and uncover Hair-1, the hair put on while covered, not the
  // Hair-2 of the record.
  avatar->TrySetParts(Kind::Glasses, 1, false);
  EXPECT_EQ(Shown(avatar, Kind::Hair), "Hair-1");
  avatar->ResetPartsObject();
  EXPECT_FALSE(helmet);
  // Worn a second time, the helmet's row is listed once, so the first wearing left no entry
  // behind.
  avatar->TrySetParts(Kind::Glasses, kHelmet, false);
  EXPECT_THAT(avatar->PartsIDList(), ElementsAre(kHelmetRow));
  // The figure is destroyed with the helmet still on, so the item is torn down together with the
  // parts that it covers.
  avatar->Object()->DestroyNow();
}

// An extra part loaded by its address waits hidden under the assembler until the assembler lets its loads go.
TEST_F(AvatarTest, AnExtraPartLoadedByAddressWaitsHiddenUntilTheLoadsAreLetGo) {
  const Ref<SceneObject> pet = m_assembler->LoadResourceInAddressableAsync("tests/avatar/pet");
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->Parent(), m_assembler->Object());
  EXPECT_FALSE(pet->IsActive());
  EXPECT_FALSE(m_assembler->LoadResourceInAddressableAsync("tests/avatar/no_such_part"));
  m_assembler->UnloadAssetBundle();
  Step();
  // The Ref held here does not keep the part alive: it turns false once the object is gone.
  EXPECT_FALSE(pet);
}

// A special item's row is found by the avatar item's row id, or by the special item row's own id.
TEST_F(AvatarTest, ASpecialItemsRowIsFoundByEitherId) {
  constexpr int kHelmetSpecialRow = 1;
  const auto avatar = Assemble(R"({"hair":2})");
  avatar->SetShowCharacter(true);
  // The ids are crossed on purpose. Row 1 covers the hair only when looked up as a special item's
  // own id, and row 12250 only as an avatar item's row.
  const std::tuple<bool, int, bool> cases[] = {{true, kHelmetSpecialRow, true},
                                               {true, kHelmetRow, false},
                                               {false, kHelmetRow, true},
                                               {false, kHelmetSpecialRow, false}};
  for (const auto& [byOwnId, id, covers] : cases) {
    const auto item = Make<CharacterParts_Controller>(avatar->Object(), "Item");
    byOwnId ? item->InitSpecialPartByID(avatar, id) : item->InitSpecialPart(avatar, id);
    EXPECT_EQ(Shown(avatar, Kind::Hair), covers ? "" : "Hair-2") << byOwnId << id;
    EXPECT_NE(avatar->Object()->FindDescendant("Ears")->IsActive(), covers) << byOwnId << id;
    // Destroyed at once rather than at a later frame, so the hair can be checked on the next line
    // and the next case starts uncovered.
    item->Object()->DestroyNow();
    EXPECT_EQ(Shown(avatar, Kind::Hair), "Hair-2") << "shown again as the item goes";
  }
}

TEST_F(AvatarTest, ASpecialItemPlaysAlongAndItsEffectsEndWithTheClip) {
  Instantiate(LoadTemplate("tests/avatar/bare_assembler"));
  const auto avatar = Assemble("{}");
  // Gives three answers: true or false for whether a worn item plays along with the emotion, and
  // no value for an emotion such as -1.
  const auto hasItemFor = [&](int emotion) {
    return avatar->CheckSpecialItemAnimation(EmotionScriptData::Connect::Chair, emotion);
  };
  EXPECT_EQ(hasItemFor(kPetEmotion), false);
  avatar->TrySetParts(Kind::Neck, kPet, false);
  EXPECT_EQ(hasItemFor(kPetEmotion), true);
  EXPECT_EQ(hasItemFor(-1), std::nullopt);

  EXPECT_EQ(avatar->GetRuntimeAnimatorController(Gender::Man, true)->Clips().front()->name, "Pet-Body-Special-Roar");
  const Ref<SceneObject> pet = avatar->GetPartsInfo(Kind::Neck)->go_MyPartObject;
  EXPECT_TRUE(pet->GetComponent<Animator>()->GetBool("Table"));
  Step();
  avatar->PlayAction_SpecialItem(1, GetScript<EmotionScript>()->GET(kPetEmotion)->AnimName());
  // The effects run out one by one: two children after 0.4 s, one after 0.8 s and none after 1.2
  // s.
  for (const int effects : {2, 1, 0}) {
    RunFor(0.4s);
    EXPECT_EQ(pet->ChildCount(), effects);
  }
}

}  // namespace
}  // namespace quellin
