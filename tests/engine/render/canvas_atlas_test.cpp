#include "engine/render/canvas_atlas.h"

#include <cstdio>

#include "engine/render/3d/camera.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/panel.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "tests/engine/render/canvas_drawing_test.h"

namespace quellin {
namespace {

// A picture of 150 by 90 units whose neighbouring pixels all differ, so that one drawn from the wrong place shows;
// `paints` counts how often it is painted.
std::shared_ptr<Sprite> Patterned(int& paints) {
  return std::make_shared<Sprite>("picture", Vec2(150, 90), [&paints](Vec2i pixels) {
    ++paints;
    Bitmap picture(pixels);
    for (int y = 0; y < pixels.y; ++y) {
      for (int x = 0; x < pixels.x; ++x) {
        picture.At(x, y) = {uint8_t(x * 37 + y * 11), uint8_t(x * y * 5), uint8_t(y * 29 - x * 3), 255};
      }
    }
    return picture;
  });
}

// Stripes two pixels wide, on sides that are odd at several levels: a level missing or of the wrong size would leave
// the texture unusable, and black.
TEST_F(Drawing, ATextureSeenFromFarShowsTheMeanOfItsPixels) {
  Bitmap stripes({90, 54}, kBlack);
  for (int x = 0; x < 90; x += 4) stripes.Paste(Bitmap({2, 54}, kWhite), {x, 0});
  const auto view = Add<TextureView>({{20, 20}, {6, 4}});
  view->SetTexture(std::make_shared<Texture>(stripes));
  Draw();
  for (int x = 21; x < 25; ++x) EXPECT_THAT(At(x, 22), Shows({0.5f, 0.5f, 0.5f}, 8)) << x;
}

// Too large for the shared atlas, a sprite on a screen gets a texture of its own, painted for the pixels that it covers
// rather than for the world's close views: once for each size it is shown at, whatever else of it changes.
TEST_F(Drawing, ALargeSpriteIsPaintedForThePixelsItCovers) {
  std::vector<Vec2i> painted;
  const auto paint = [&](Vec2i pixels) {
    painted.push_back(pixels);
    return Quarters(pixels);
  };
  const auto sprite = std::make_shared<Sprite>("backdrop", Vec2(1920, 1080), paint);
  const auto backdrop = Box({{-300, -150}, {800, 400}}, kWhite);
  backdrop->SetSprite(sprite);
  Draw();
  ASSERT_EQ(painted.size(), 1u);
  // 711 by 400 pixels, and a little more in steps of size, in its own shape: a picture that keeps its proportions
  // would otherwise leave a margin.
  EXPECT_THAT(painted[0].x, testing::AllOf(testing::Ge(711), testing::Le(780)));
  EXPECT_NEAR(float(painted[0].x) / float(painted[0].y), 16.f / 9, 0.01f);
  EXPECT_THAT(At(60, 80), Shows(kRed));
  EXPECT_THAT(At(60, 20), Shows(kGreen));
  EXPECT_THAT(At(140, 80), Shows(kBlue));
  EXPECT_THAT(At(140, 20), Shows(kWhite));

  backdrop->SetColor({1, 1, 1, 0.5f});
  Box({{-300, -150}, {800, 400}}, kWhite)->SetSprite(sprite);
  Draw();
  EXPECT_EQ(painted.size(), 1u);

  backdrop->Rectangle()->SetSize({1000, 500});
  Draw();
  ASSERT_EQ(painted.size(), 2u);
  // 889 pixels and at most a thirty-second of a doubling more: a picture of its own is painted close to its size.
  EXPECT_THAT(painted[1].x, testing::AllOf(testing::Ge(889), testing::Le(909)));
}

// A picture that would take a good part of the atlas gets a texture of its own on a screen, which holds no more than
// its pixels, where two of them made the atlas double. A long thin one still shares the atlas.
TEST_F(Drawing, ALargePictureOnAScreenHasATextureOfItsOwnAndLeavesTheAtlasAlone) {
  Draw();
  const CanvasAtlas& atlas = CanvasAtlas::Shared();
  const int rows = atlas.GetTexture().Size().y, textures = gpu::Stats().liveTextures;
  std::vector<Vec2i> painted;
  for (const auto& [area, color] : {std::pair(Rect{{0, 0}, {400, 300}}, kRed), {Rect{{100, 0}, {400, 300}}, kGreen}}) {
    const auto paint = [&painted, color](Vec2i pixels) {
      painted.push_back(pixels);
      return Bitmap(pixels, color);
    };
    Box(area, kWhite)->SetSprite(std::make_shared<Sprite>("picture", area.size, paint));
  }
  Draw();
  EXPECT_EQ(atlas.GetTexture().Size().y, rows);
  EXPECT_EQ(gpu::Stats().liveTextures, textures + 2);
  ASSERT_EQ(painted.size(), 2u);
  // In its own texture's fine steps of size, where the atlas's would have painted 431 pixels.
  EXPECT_THAT(painted[0].x, testing::AllOf(testing::Ge(400), testing::Le(409)));
  EXPECT_THAT(At(50, 50), Shows(kRed));
  EXPECT_THAT(At(150, 50), Shows(kGreen));

  Box({{0, 80}, {600, 20}}, kWhite)->SetSprite(std::make_shared<Sprite>("band", Vec2(600, 20), [](Vec2i pixels) {
    return Bitmap(pixels, kBlue);
  }));
  Draw();
  EXPECT_EQ(gpu::Stats().liveTextures, textures + 2);
  EXPECT_THAT(At(50, 90), Shows(kBlue));
}

// What earlier screens left in the atlas is dropped before it grows: a table reached from home has no use for home's
// glyphs, and a doubled atlas takes four times the memory. (Before the test below, which grows it to the largest.)
TEST_F(Drawing, AFullAtlasStartsAgainAtItsSizeWhenEarlierFramesFilledIt) {
  constexpr int kTile = 250;  // shared, and sixteen of them fill the first atlas
  const auto tiles = [&](Color color) {
    const int side = CanvasAtlas::Shared().GetTexture().Size().x;
    const int count = side / (kTile + 4) * (side / (kTile + 4)) * 3 / 5 + 1;
    std::vector<Ref<Image>> shown;
    for (int i = 0; i < count; ++i) {
      const auto paint = [color](Vec2i pixels) { return Bitmap(pixels, color); };
      shown.push_back(Box({{i * 4.f, -100}, {kTile, kTile}}, kWhite));
      shown.back()->SetSprite(std::make_shared<Sprite>("tile", Vec2(kTile), paint));
    }
    return shown;
  };
  const auto first = tiles(kRed);
  Draw();
  const int side = CanvasAtlas::Shared().GetTexture().Size().x;
  EXPECT_THAT(At(150, 50), Shows(kRed));
  Step(120);
  for (const Ref<Image>& tile : first) tile->SetActive(false);
  tiles(kGreen);
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kGreen));
  EXPECT_EQ(CanvasAtlas::Shared().GetTexture().Size().x, side);
}

// A screen that keeps showing more than the atlas holds, as a spinning slot machine shows its symbols, their blurred
// forms and its win amounts in turn, has it grow once rather than fill and paint everything again every few seconds.
TEST_F(Drawing, AnAtlasThatKeepsPaintingWhatItHeldBeforeGrows) {
  CanvasAtlas& atlas = CanvasAtlas::Shared();
  Step(120);
  atlas.StartAgainAtFirstSide();  // empty and small, whatever the tests before left in it, so that it can grow
  const int side = atlas.Side();
  constexpr int kTile = 250;  // shared, with its edges 252 pixels
  const int holds = (side / (kTile + 2)) * (side / (kTile + 2));
  int paints = 0;
  const auto tile = [&](Color color) {
    const auto shown = Box({{0, -100}, {kTile, kTile}}, kWhite);
    shown->SetSprite(std::make_shared<Sprite>("tile", Vec2(kTile), [&paints, color](Vec2i pixels) {
      ++paints;
      return Bitmap(pixels, color);
    }));
    return shown;
  };
  // Always shown, and beside them as many more as the atlas holds, a quarter of them at a time.
  std::vector<Ref<Image>> always, inTurn;
  for (int i = 0; i < holds * 3 / 10 + 1; ++i) always.push_back(tile(kRed));
  for (int i = 0; i < holds; ++i) inTurn.push_back(tile(kGreen));
  const auto show = [&](int turn) {
    Step(120);  // longer than an atlas that fills at once takes
    for (size_t i = 0; i < inTurn.size(); ++i) inTurn[i]->SetActive(int(i * 4 / inTurn.size()) == turn % 4);
    Draw();
  };
  for (int turn = 0; turn < 8; ++turn) show(turn);
  const int painted = paints;
  for (int turn = 8; turn < 16; ++turn) show(turn);
  EXPECT_EQ(paints, painted);
  EXPECT_EQ(atlas.Side(), side * 2);
}

// What a ready step painted behind a loading screen is what the screen goes on showing, as a slot machine's symbols,
// their blurred forms and its buttons: when its spins later fill the atlas, it grows at once and keeps what it holds,
// so the spins paint nothing again and it never starts again. It started again at its size and painted all of it again
// before it grew, and then painted it all again as it grew. In a process of its own, whose atlas is at its first size.
TEST_F(Drawing, AnAtlasThatFillsAfterAReadyStepGrowsOnceAndPaintsNothingAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto fillsAfterReadying = [&] {
    Screen::SetShowsFrames(true);
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    constexpr int kTile = 250;  // with its edges 252 pixels, and sixteen of them fill the first atlas
    if (atlas.Side() != 1024) std::exit(100);
    int paints = 0;
    // Those at rest on the left in green, the others on the right in red.
    const auto tile = [&](bool active) {
      const auto shown = Box({{active ? -150.f : 100.f, -100}, {kTile, kTile}}, kWhite);
      shown->SetSprite(std::make_shared<Sprite>("tile", Vec2(kTile), [&paints, active](Vec2i pixels) {
        ++paints;
        return Bitmap(pixels, active ? kGreen : kRed);
      }));
      shown->SetActive(active);
      return shown;
    };
    // At rest four show, and four more only as it spins; its spins also show twelve others, four at a time.
    std::vector<Ref<Image>> spinning, inTurn;
    for (int i = 0; i < 4; ++i) tile(true);
    for (int i = 0; i < 4; ++i) ReadyToDrawWhenShown(spinning.emplace_back(tile(false))->Object());
    for (int i = 0; i < 12; ++i) inTurn.push_back(tile(false));
    ReadyToDraw();
    if (paints != 8) std::exit(101);
    Draw();
    Step(600);  // resting long after its last start
    const int generation = atlas.Generation();
    for (const Ref<Image>& shown : spinning) shown->SetActive(true);
    const int readied = paints;
    for (int turn = 0; turn < 9; ++turn) {
      Step(120);  // longer than an atlas that fills at once takes
      for (size_t i = 0; i < inTurn.size(); ++i) inTurn[i]->SetActive(int(i) / 4 == turn % 3);
      Draw();
    }
    // What it held before it grew still shows, from where it was.
    if (!Shows(kGreen).Matches(At(50, 50)) || !Shows(kRed).Matches(At(150, 50))) std::exit(102);
    std::fprintf(stderr, "starts %d, side %d, painted %d\n", atlas.Generation() - generation, atlas.Side(),
                 paints - readied);
    std::exit(0);
  };
  // Painted: the three turns' new pictures, and twice more the one that found it full, as the frame's meshes were built
  // and as it drew.
  EXPECT_EXIT(fillsAfterReadying(), testing::ExitedWithCode(0), "starts 0, side 2048, painted 14");
}

// A text whose words are set only as the scene plays, a win's amount with its outline and glow, has its glyphs painted
// by the ready step at each size that an animation scaling it gives it, so that the frames that show it count up
// paint none; where what the ready step painted fills the atlas, it grows for them, as the frame after would. In a
// process of its own, whose atlas is at its first size.
TEST_F(Drawing, AReadyStepPaintsTheGlyphsOfAnAmountAtEachSizeThatItIsScaledTo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedAsItCounts = [&] {
    Screen::SetShowsFrames(true);
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    if (atlas.Side() != 1024) std::exit(100);
    // Twelve pictures at rest, with their edges 252 pixels: three quarters of the first atlas.
    for (int i = 0; i < 12; ++i) {
      Box({{-150, -100}, {250, 250}}, kWhite)->SetSprite(std::make_shared<Sprite>("tile", Vec2(250), [](Vec2i pixels) {
        return Bitmap(pixels, kRed);
      }));
    }
    const auto frame = Add<Image>({{0, 0}, {200, 100}});
    frame->SetColor(kClear);
    const auto amount = Add<Text>({{0, 0}, {200, 100}}, frame);
    amount->SetFontSize(88);
    amount->SetOutline(5, kBlack);
    amount->SetGlow(18, kGreen);
    ReadyToDrawGlyphsOf(amount, "0123456789.,", 0.4f, 1.2f);
    ReadyToDraw();
    Draw();
    const int painted = atlas.GlyphsPainted();
    for (const float scale : {0.4f, 0.7f, 0.9f, 1.f, 1.12f, 1.2f}) {
      frame->Object()->SetLocalScale(scale);
      for (const char* shown : {"0.5", "12.34", "9,876.5"}) {
        amount->SetText(shown);
        Draw();
      }
    }
    std::exit(std::min(atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedAsItCounts(), testing::ExitedWithCode(0), "") << "the glyphs painted as the amount showed";
}

// A counting amount that shrinks to fit its box, a long balance, shows its figures at the size it has shrunk to, and
// the ready step paints them there as well as at its full size: the frames of its first count painted a digit each. In
// a process of its own.
TEST_F(Drawing, AReadyStepPaintsTheFiguresOfAnAmountThatHasShrunkToFitAtTheSizeItShows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedAsItCounts = [&] {
    Screen::SetShowsFrames(true);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const auto balance = Add<Text>({{0, 0}, {160, 40}});
    balance->SetFontSize(32);
    balance->SetMinFontSize(8);
    balance->SetWrap(false);
    balance->SetText("500,000,000,000");
    Draw();
    if (!(balance->FittedFontSize() < 32)) std::exit(100);
    ReadyToDrawGlyphsOf(balance, "0123456789.,");
    ReadyToDraw();
    Draw();
    const int painted = atlas.GlyphsPainted();
    for (const char* shown : {"499,999,999,999", "487,654,321,098", "123,456,789,012"}) {
      balance->SetText(shown);
      Draw();
    }
    std::exit(std::min(atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedAsItCounts(), testing::ExitedWithCode(0), "") << "the glyphs painted as the balance counted";
}

// A ready step whose canvases fill the atlas grows it, as the first frame drawn after it would, and readies what did
// not fit: it used to stop at the first full canvas, so that the frames of a slot machine's first wins painted the
// pictures of every canvas after it. In a process of its own, whose atlas is at its first size.
TEST_F(Drawing, AReadyStepThatFillsTheAtlasGrowsItForWhatDidNotFit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedOnceShown = [&] {
    Screen::SetShowsFrames(true);
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    if (atlas.Side() != 1024) std::exit(100);
    // Twenty of 252 pixels with their edges, where sixteen fill the first atlas; four more on a canvas drawn after.
    for (int i = 0; i < 20; ++i) ShowTile(Box({{-150, -100}, {250, 250}}, kWhite));
    TilesOnALaterCanvas(4);
    ReadyToDraw();
    const int readied = atlas.SpritesPainted();
    Draw();
    std::exit(std::min(atlas.SpritesPainted() - readied, 99));
  };
  EXPECT_EXIT(paintedOnceShown(), testing::ExitedWithCode(0), "") << "the pictures painted by the first frame";
}

// The pictures and glyphs of an object that an animation scales, on the screen or in a template whose copies arrive as
// the scene plays, are painted by the ready step at each size that it gives them: a winning symbol's picture, lifted
// out of its plate a quarter larger, and a big win's title, which bursts in at twice its size with its glow blurred.
// In a process of its own, whose atlas starts empty.
TEST_F(Drawing, AReadyStepPaintsWhatAnAnimationScalesAtEachSizeThatItTakes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedAsTheyScale = [&] {
    Screen::SetShowsFrames(true);
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    // Scaled for the size that screens are designed at, as the copies are while the ready step paints them.
    m_canvas->Object()->AddComponent<CanvasScaler>();
    const auto picture = [](Ref<Image> image) {
      image->SetSprite(
          std::make_shared<Sprite>("picture", Vec2(600), [](Vec2i pixels) { return Bitmap(pixels, kRed); }));
    };
    const auto title = [](Ref<Text> text) {
      text->SetFontSize(120);
      text->SetGlow(18, kBlack);
      text->SetText("BIG WIN");
    };
    const auto place = [](Ref<RectTransform> rectangle, Vec2 size) {
      rectangle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rectangle->SetSize(size);
    };
    // On the screen, inactive until it shows.
    const auto shown = Add<Image>({{0, 0}, {600, 600}});
    const auto shownTitle = Add<Text>({{0, 0}, {800, 160}});
    place(shown->Rectangle(), {600, 600});
    place(shownTitle->Rectangle(), {800, 160});
    picture(shown);
    title(shownTitle);
    shown->Object()->SetActive(false);
    shownTitle->Object()->SetActive(false);
    // And in a template.
    const Ref<SceneObject> effect = Scenes::Dormant()->CreateRoot("Effect");
    place(effect->AddComponent<RectTransform>(), {1000, 600});
    const auto kept = Make<RectTransform>(effect, "Picture");
    const auto keptTitle = Make<RectTransform>(effect, "Title");
    place(kept, {600, 600});
    place(keptTitle, {800, 160});
    picture(kept->Object()->AddComponent<Image>());
    title(keptTitle->Object()->AddComponent<Text>());
    ReadyToDrawCopiesOf(effect);
    for (const Ref<SceneObject>& scaled :
         {shown->Object(), shownTitle->Object(), kept->Object(), keptTitle->Object()}) {
      ReadyToDrawScaled(scaled, 1, 2.2f);
    }
    ReadyToDraw();
    Draw();
    const int painted = atlas.SpritesPainted() + atlas.GlyphsPainted();
    shown->Object()->SetActive(true);
    shownTitle->Object()->SetActive(true);
    const Ref<SceneObject> copy = Instantiate(effect, m_canvas->Object());
    for (const float scale : {2.2f, 1.6f, 1.2f, 1.f}) {
      for (const Ref<SceneObject>& scaled :
           {shown->Object(), shownTitle->Object(), copy->Find("Picture"), copy->Find("Title")}) {
        scaled->SetLocalScale(scale);
      }
      Draw();
    }
    std::exit(std::min(atlas.SpritesPainted() + atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedAsTheyScale(), testing::ExitedWithCode(0), "") << "what was painted as they scaled";
}

// A template readied below several places, as the reels of a machine share their symbols' templates, is painted at the
// size that each place shows it at: it used to be readied below the last place only, so that the first copy shown at
// another size painted its picture in its frame. In a process of its own, whose atlas starts empty.
TEST_F(Drawing, ATemplateReadiedBelowPlacesOfTwoSizesIsPaintedAtBoth) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedOnceShown = [&] {
    Screen::SetShowsFrames(true);
    int paints = 0;
    const Ref<SceneObject> symbol = Scenes::Dormant()->CreateRoot("Symbol");
    symbol->AddComponent<RectTransform>()->SetSize({150, 90});
    symbol->AddComponent<Image>()->SetSprite(Patterned(paints));
    const Ref<RectTransform> small = AddRect({{0, 0}, {150, 90}});
    const Ref<RectTransform> large = AddRect({{200, 0}, {150, 90}});
    large->Object()->SetLocalScale(2);
    ReadyToDrawCopiesOf(symbol, {}, small->Object());
    ReadyToDrawCopiesOf(symbol, {}, large->Object());
    ReadyToDraw();
    if (paints != 2) std::exit(100 + paints);
    (void)Instantiate(symbol, small->Object());
    (void)Instantiate(symbol, large->Object());
    Draw();
    std::exit(std::min(paints - 2, 99));
  };
  EXPECT_EXIT(paintedOnceShown(), testing::ExitedWithCode(0), "") << "the pictures painted by the first frame";
}

// A ready step that fills an atlas holding what an earlier screen showed long before starts it again at its size, as
// the first frame drawn after it would, and readies every canvas in it again, those before the one that filled it too:
// it used to grow, keeping what the earlier screen left in it for as long as the process ran. In a process of its own,
// whose atlas is at its first size.
TEST_F(Drawing, AReadyStepThatFillsAnAtlasOfAnEarlierScreenStartsItAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedOnceShown = [&] {
    Screen::SetShowsFrames(true);
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    if (atlas.Side() != 1024) std::exit(100);
    // Six of 258 pixels with their edges, where nine fill the first atlas, and then four on the next screen: two on
    // the canvas that was there and two on one drawn after it.
    std::vector<Ref<Image>> earlier;
    for (int i = 0; i < 6; ++i) {
      earlier.push_back(Box({{-150, -100}, {250, 250}}, kWhite));
      ShowTile(earlier.back());
    }
    Draw();
    Step(120);
    for (const Ref<Image>& shown : earlier) shown->SetActive(false);
    for (int i = 0; i < 2; ++i) ShowTile(Box({{-150, -100}, {250, 250}}, kWhite));
    TilesOnALaterCanvas(2);
    ReadyToDraw();
    if (atlas.Side() != 1024) std::exit(50);
    const int readied = atlas.SpritesPainted();
    Draw();
    std::exit(std::min(atlas.SpritesPainted() - readied, 49));
  };
  EXPECT_EXIT(paintedOnceShown(), testing::ExitedWithCode(0), "")
      << "50: it grew; under it, the pictures painted by the first frame";
}

// A picture and a text drawn from the atlas come out the same to the bit after it grows: its entries keep their place
// and their texture coordinates, read through the texture's new size, and what is added beside a picture's edge after
// the growth does not bleed into it. The picture is drawn smaller than it was painted, from a place between pixels, so
// that every pixel of it is filtered from four, and it ends at the first square's right edge. In a process of its own,
// whose atlas is at its first size.
TEST_F(Drawing, WhatTheAtlasShowsIsTheSameToTheBitAfterItGrows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto growsUnderAPicture = [&] {
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    if (atlas.Side() != 1024) std::exit(100);
    const auto painted = [](Color color) { return [color](Vec2i pixels) { return Bitmap(pixels, color); }; };
    // Ten of 85 pixels, 87 with their edges, along the first row ahead of the picture.
    for (int i = 0; i < 10; ++i) {
      Box({{-1000, 0}, {85, 85}}, kWhite)->SetSprite(std::make_shared<Sprite>("ahead", Vec2(85), painted(kBlue)));
    }
    int paints = 0;
    const auto sprite = Patterned(paints);
    Box({{20.3f, 5.6f}, {150, 90}}, kWhite)->SetSprite(sprite);
    Add<Text>({{30.4f, 20}, {140, 40}})->SetText("Quellin 0.25");
    Draw();
    // Painted at 152 by 91 pixels, the picture with its edges takes the last 154 columns of the first square.
    const Rect uv = atlas.Find(*sprite, {152, 91});
    const float columns = atlas.UvScale().x * float(atlas.GetTexture().Size().x);
    if (paints != 1 || uv.min.x * columns != 1024 - 153 || uv.Max().x * columns != 1023) std::exit(101);
    const Bitmap before = m_picture;
    const int generation = atlas.Generation();

    // More white tiles than the square holds, all in one frame, so that it grows; those after the growth go beside
    // the picture, to its right.
    for (int i = 0; i < 20; ++i) {
      Box({{-1000, 0}, {250, 250}}, kWhite)->SetSprite(std::make_shared<Sprite>("tile", Vec2(250), painted(kWhite)));
    }
    Draw();
    if (atlas.Side() != 2048 || atlas.Generation() != generation || paints != 1) std::exit(102);
    Draw();
    int differ = 0;
    for (size_t i = 0; i < before.Pixels().size(); ++i) differ += before.Pixels()[i] != m_picture.Pixels()[i];
    std::fprintf(stderr, "the picture: %d pixels differ\n", differ);
    std::exit(0);
  };
  EXPECT_EXIT(growsUnderAPicture(), testing::ExitedWithCode(0), "picture: 0 pixels differ");
}

// A new scene starts an atlas that earlier scenes grew again at its first side, and what it shows of what the last
// scene held is copied from the last scene's texture rather than painted again, the same to the bit: home reached
// from a slot machine painted again all that both show. Once let go, what the last scene held is painted again where
// it shows. In a process of its own, whose atlas is at its first size.
TEST_F(Drawing, ANewSceneCopiesWhatTheLastSceneHeldInTheAtlasRatherThanPaintingItAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedAgain = [&] {
    Screen::SetShowsFrames(true);
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    if (atlas.Side() != 1024) std::exit(100);
    int paints = 0;
    const auto sprite = Patterned(paints);
    const auto picture = Box({{20.3f, 5.6f}, {150, 90}}, kWhite);
    picture->SetSprite(sprite);
    Add<Text>({{30.4f, 20}, {140, 40}})->SetText("Quellin 0.25");
    // And out of sight twenty of 252 pixels with their edges, where sixteen fill the first side.
    std::vector<Ref<Image>> tiles;
    for (int i = 0; i < 20; ++i) {
      tiles.push_back(Box({{-1000, 0}, {250, 250}}, kWhite));
      ShowTile(tiles.back());
    }
    ReadyToDraw();
    Draw();
    if (atlas.Side() != 2048 || paints != 1) std::exit(101);
    const Bitmap before = m_picture;

    for (const Ref<Image>& tile : tiles) tile->SetActive(false);
    const int glyphs = atlas.GlyphsPainted(), sprites = atlas.SpritesPainted();
    atlas.StartAgainSmallerForANewScene();
    ReadyToDraw();
    if (atlas.Side() != 1024) std::exit(102);
    Draw();
    int differ = 0;
    for (size_t i = 0; i < before.Pixels().size(); ++i) differ += before.Pixels()[i] != m_picture.Pixels()[i];
    std::fprintf(stderr, "painted again: %d glyphs, %d pictures; %d pixels differ\n", atlas.GlyphsPainted() - glyphs,
                 atlas.SpritesPainted() - sprites, differ);

    atlas.LetGoOfTheLastScene();
    tiles[0]->SetActive(true);
    Draw();
    std::exit(atlas.SpritesPainted() - sprites == 1 ? 0 : 103);
  };
  EXPECT_EXIT(paintedAgain(), testing::ExitedWithCode(0), "painted again: 0 glyphs, 0 pictures; 0 pixels differ")
      << "103: a picture of the last scene was not painted once it was let go";
}

// A software driver keeps every row of a texture, so the atlas's texture has only the rows in use, and more rows keep
// what it held: nothing is painted again and the first picture still shows.
TEST_F(Drawing, TheAtlasGrowsByRowsAndKeepsWhatItHolds) {
  CanvasAtlas& atlas = CanvasAtlas::Shared();
  atlas.Reset();  // empty, whatever the tests before left in it, and as large as they made it
  int paints = 0;
  const auto first = Box({{10, 10}, {40, 40}}, kWhite);
  first->SetSprite(std::make_shared<Sprite>("first", Vec2(40), [&](Vec2i pixels) {
    ++paints;
    return Bitmap(pixels, kGreen);
  }));
  Draw();
  const int rows = atlas.GetTexture().Size().y, generation = atlas.Generation();
  ASSERT_LT(rows, atlas.Side());
  // Tiles as large as the atlas takes, and more of them than its first rows hold.
  constexpr int kTile = 250;
  const int tiles = atlas.Side() / kTile * (rows / kTile + 1);
  for (int i = 0; i < tiles; ++i) {
    const auto paint = [](Vec2i pixels) { return Bitmap(pixels, kRed); };
    Box({{100 + i * 20.f, -200}, {kTile, kTile}}, kWhite)
        ->SetSprite(std::make_shared<Sprite>("tile", Vec2(kTile), paint));
  }
  Draw();
  EXPECT_GT(atlas.GetTexture().Size().y, rows);
  EXPECT_LT(atlas.GetTexture().Size().y, atlas.Side());
  EXPECT_EQ(atlas.Generation(), generation);
  EXPECT_EQ(paints, 1);
  EXPECT_THAT(At(30, 30), Shows(kGreen));
  EXPECT_THAT(At(150, 40), Shows(kRed));
}

// Entries of another height fill the room beside a tall one rather than opening rows of their own below it: glyphs of
// many sizes beside the title's pictures took twice the rows they needed.
TEST_F(Drawing, ShorterEntriesFillTheAtlasBesideATallOne) {
  CanvasAtlas& atlas = CanvasAtlas::Shared();
  atlas.Reset();
  const auto painted = [](Color color) { return [color](Vec2i pixels) { return Bitmap(pixels, color); }; };
  Box({{0, 0}, {256, 256}}, kWhite)->SetSprite(std::make_shared<Sprite>("tall", Vec2(256), painted(kRed)));
  Draw();
  const int rows = atlas.GetTexture().Size().y, refusals = atlas.Refusals();
  // Two layers of half its height beside it, each with its edge of a pixel.
  const int halves = 2 * ((atlas.Side() - 258) / 130);
  for (int i = 0; i < halves; ++i) {
    Box({{120 + i * 2.f, 0}, {128, 128}}, kWhite)
        ->SetSprite(std::make_shared<Sprite>("half", Vec2(128), painted(kGreen)));
  }
  Draw();
  EXPECT_EQ(atlas.GetTexture().Size().y, rows);
  EXPECT_EQ(atlas.Refusals(), refusals);
  EXPECT_THAT(At(60, 60), Shows(kRed));
  EXPECT_THAT(At(190, 60), Shows(kGreen));
}

// A canvas program that no draw has used for some seconds is given back, and made again when it is next needed.
TEST_F(Drawing, AProgramThatIsNoLongerUsedIsGivenBackAndMadeAgain) {
  const auto picture = Box({{100, 0}, {100, 100}}, kWhite);
  picture->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture>(Quarters({64, 64}))));
  Draw();
  EXPECT_THAT(At(120, 80), Shows(kRed));
  picture->SetActive(false);
  Step(400);
  Draw();
  const int compiled = gpu::Stats().programsCompiled;
  picture->SetActive(true);
  Draw();
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 1);
  EXPECT_THAT(At(120, 80), Shows(kRed));
  EXPECT_THAT(At(180, 20), Shows(kWhite));
}

// A program that a ready step made stays however long it is unused, until a later ready step that finds nothing
// taking it, or until its scene goes: only then is it given back. In a process of its own, as it shows frames.
TEST_F(Drawing, AProgramThatAReadyStepMadeStaysUntilTheNextOneOrUntilItsSceneGoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledAfterIdling = [&] {
    Screen::SetShowsFrames(true);
    const auto picture = Box({{100, 0}, {100, 100}}, kWhite);
    picture->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture>(Quarters({64, 64}))));
    // The programs made as it shows after more frames hidden than a program is kept unused.
    const auto madeAgain = [&] {
      picture->SetActive(false);
      Step(400);
      Draw();
      const int before = gpu::Stats().programsCompiled;
      picture->SetActive(true);
      Draw();
      if (!(At(120, 80).r > 0.9f && At(120, 80).g < 0.1f)) std::exit(100);  // the picture shows
      return gpu::Stats().programsCompiled - before;
    };
    ReadyToDraw();
    Draw();
    if (madeAgain() != 0) std::exit(101);  // kept while its scene is shown
    picture->SetActive(false);
    ReadyToDraw();
    picture->SetActive(true);
    if (madeAgain() != 1) std::exit(102);  // a later ready step that did not find it let it go
    ReadyToDraw();
    ForgetCopiesToReady();
    if (madeAgain() != 1) std::exit(103);  // the scene went
    std::exit(0);
  };
  EXPECT_EXIT(compiledAfterIdling(), testing::ExitedWithCode(0), "");
}

// A picture of its own that a ready step takes in is painted there, and kept as long as the programs it made: what
// shows it later, the object itself or another in the place of a copy laid out for the ready step and gone, finds it
// painted for its pixels, and a ready step that comes next holds it while it finds it again. In a process of its own,
// as it shows frames.
TEST_F(Drawing, APictureThatAReadyStepTakesInIsPaintedThereAndNotInTheFrameThatShowsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedOutsideReadySteps = [&] {
    Screen::SetShowsFrames(true);
    int painted = 0;
    const auto sprite = std::make_shared<Sprite>("backdrop", Vec2(400, 300), [&painted](Vec2i pixels) {
      ++painted;
      return Bitmap(pixels, kRed);
    });
    // Large enough for a texture of its own.
    const auto hidden = [&] {
      const auto backdrop = Box({{0, 0}, {400, 300}}, kWhite);
      backdrop->SetSprite(sprite);
      backdrop->Object()->SetActive(false);
      ReadyToDrawWhenShown(backdrop->Object());
      return backdrop;
    };
    const Ref<Image> copy = hidden();
    ReadyToDraw();
    if (painted != 1) std::exit(100 + painted);  // painted by the ready step
    copy->Object()->DestroyNow();
    Step();  // which frees what it held
    const Ref<Image> shown = hidden();
    ReadyToDraw();
    if (painted != 1) std::exit(110 + painted);  // found again by the next ready step
    shown->Object()->SetActive(true);
    Draw();
    if (!(At(50, 50).r > 0.9f && At(50, 50).g < 0.1f)) std::exit(120);  // it shows
    std::exit(painted - 1);
  };
  EXPECT_EXIT(paintedOutsideReadySteps(), testing::ExitedWithCode(0), "") << "the pictures painted once shown";
}

TEST_F(Drawing, EverythingStillShowsWhenTheSharedAtlasOverflows) {
  // More tiles than the largest atlas holds, each small enough to share it; those out of sight are painted too, and
  // the last sixty show a strip each.
  constexpr int kCount = 600, kShown = 60;
  for (int i = 0; i < kCount; ++i) {
    const int strip = i - (kCount - kShown);
    const auto paint = [strip](Vec2i pixels) { return Bitmap(pixels, {std::max(strip, 0) / 60.f, 1, 0}); };
    Box({{strip < 0 ? -1000.f : strip * 3.f, -100}, {250, 250}}, kWhite)
        ->SetSprite(std::make_shared<Sprite>("tile", Vec2(1), paint));
  }
  Draw();
  for (int i = 0; i < kShown; ++i) EXPECT_THAT(At(i * 3 + 1, 50), Shows({i / 60.f, 1, 0})) << i;
}

// An atlas that fills its largest square at once, as a slot machine's ready step nearly does, grows taller a step of
// rows at a time and keeps all that it painted, where it started again and painted it all again; doubling its side
// would take twice the memory of the whole square at once. A new scene gives that taller texture back as it starts
// its own, rather than hold both for copying. In a process of its own, whose atlas is at its first size.
TEST_F(Drawing, AnAtlasThatFillsItsLargestSquareAtOnceGrowsTallerAndKeepsWhatItHolds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto grown = [&] {
    CanvasAtlas& atlas = CanvasAtlas::Shared();
    if (atlas.Side() != 1024) std::exit(100);
    const int generation = atlas.Generation();
    // 300 tiles with their edges take more than 4,600 rows of the largest square's 4,096 columns.
    // The last sixty, most of them in the rows below the square, show a strip each of their own colour.
    constexpr int kCount = 300, kShown = 60;
    int paints = 0;
    for (int i = 0; i < kCount; ++i) {
      const int strip = i - (kCount - kShown);
      const auto paint = [&paints, strip](Vec2i pixels) {
        ++paints;
        return Bitmap(pixels, {std::max(strip, 0) / 60.f, 1, 0});
      };
      Box({{strip < 0 ? -1000.f : strip * 3.f, -100}, {250, 250}}, kWhite)
          ->SetSprite(std::make_shared<Sprite>("tile", Vec2(1), paint));
    }
    Draw();
    Draw();
    for (int i = 0; i < kShown; ++i) {
      const Color shown = At(i * 3 + 1, 50);
      if (std::abs(shown.r - i / 60.f) > 0.02f || shown.g < 0.98f) std::exit(101);
    }
    const Vec2i size = atlas.GetTexture().Size();
    std::fprintf(stderr, "side %d, rows %d, starts %d, paints %d\n", atlas.Side(), size.y,
                 atlas.Generation() - generation, paints);
    // Each growth paints again what it refused, a tile or two; starting again would paint them all again.
    const bool kept = atlas.Generation() == generation && paints < 300 + 10;
    if (size.x != 4096 || size.y <= 4096 || size.y > 4096 + 2048 || !kept) std::exit(102);

    const int textures = gpu::Stats().liveTextures, sprites = atlas.SpritesPainted();
    const bool givenBack = atlas.StartAgainSmallerForANewScene();
    Draw();
    // What the new scene shows of it is painted again, none of it copied.
    const int paintedAgain = atlas.SpritesPainted() - sprites, held = gpu::Stats().liveTextures - textures;
    std::fprintf(stderr, "given back %d, textures held %+d, painted again %d\n", givenBack, held, paintedAgain);
    std::exit(givenBack && !atlas.HoldsTheLastScene() && held == 0 && paintedAgain >= kCount ? 0 : 103);
  };
  EXPECT_EXIT(grown(), testing::ExitedWithCode(0), "") << "the tall atlas";
}

// The driver finishes what a frame drew from the atlas before the atlas may be written, so a frame paints what is new
// in it before it draws: here text after a masked panel and on a second canvas, and a sprite drawn by a camera.
TEST_F(Drawing, AFramePaintsItsNewGlyphsAndSpritesBeforeItDraws) {
  m_ground->SetActive(false);  // which would cover what the camera draws
  const auto masked = Add<Panel>({{0, 0}, {100, 50}});
  masked->SetColor(kRed);
  masked->Object()->AddComponent<Mask>();
  Add<Text>({{0, 0}, {100, 50}}, masked)->SetText("ab");
  Add<Text>({{100, 0}, {100, 50}})->SetText("cd");
  const auto over = Make<Canvas>();
  over->SetSortingOrder(10);
  Add<Text>({{0, 50}, {100, 50}}, over)->SetText("ef");
  const auto camera = Make<Camera>();
  camera->Object()->SetPosition({0, 0, -10});
  const auto seen = Make<Canvas>();
  seen->SetSpace(CanvasSpace::Camera);
  seen->SetCamera(camera);
  Box({{100, 50}, {100, 50}}, kWhite, seen)->SetSprite(std::make_shared<Sprite>("green", Vec2(8), [](Vec2i pixels) {
    return Bitmap(pixels, kGreen);
  }));

  const int late = CanvasAtlas::Shared().LateWrites();
  Draw();
  EXPECT_GT(gpu::Stats().drawCalls, 3);
  EXPECT_EQ(CanvasAtlas::Shared().LateWrites(), late);
  EXPECT_THAT(At(150, 75), Shows(kGreen));
  const auto inked = [&](Rect area) {
    int count = 0;
    for (int y = int(area.min.y); y < int(area.Max().y); ++y) {
      for (int x = int(area.min.x); x < int(area.Max().x); ++x) count += At(x, y).r > 0.5f && At(x, y).g > 0.5f;
    }
    return count;
  };
  EXPECT_GT(inked({{0, 0}, {100, 50}}), 10);
  EXPECT_GT(inked({{100, 0}, {100, 50}}), 10);
  EXPECT_GT(inked({{0, 50}, {100, 50}}), 10);
}

}  // namespace
}  // namespace quellin
