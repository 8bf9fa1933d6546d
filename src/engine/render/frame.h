#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"

namespace quellin {

class SceneObject;
class Text;

// Draws everything into the current target, which has the size of the screen: first the cameras that draw into
// textures, then the others from the lowest depth up, each with its canvases, and last the overlay canvases.
// Needs a drawing context.
void DrawFrame();

// Makes ready now what the enabled cameras may draw (`Camera::ReadyToDraw`): the light of the static meshes and the
// programs, and the programs of the canvases, with those that their controls take greyed (`ReadyPrograms`), and the
// pictures of their own that the canvases draw, painted, so that the frame that first shows them takes no longer than
// the next. Only where frames are shown
// (`Screen::ShowsFrames`): headless, nothing is drawn but the screenshots, each of which works out what it shows.
void ReadyToDraw();

// Has the next frame's draw run `ReadyToDraw` before it draws anything, once the frame's objects have started and
// moved and its canvases have been laid out: a scene that has just arrived is then readied before its first frame draws
// it, and that frame takes none of its programs outside the ready step. Where frames are shown without being drawn
// (headless, with a screenshot now and then), at the place of the draw in the frame.
void ReadyToDrawAtTheNextDraw();

// Has `ReadyToDraw` also make the programs of the renderers at and below `root`, a template whose copies arrive only
// once the scene is shown (a table's cards, at its first deal), for wherever a camera may see them; or, for a template
// of a screen's canvas (a popup that the scene may open), those that a copy of it takes as it first shows, with the
// grey ones that its controls take once disabled. Such a copy is given to `fill` once laid out, which gives it what the
// scene gives its own copies as they show (a list its rows, which it makes only from data that arrives as it opens).
// Kept until `root` is destroyed or `ForgetCopiesToReady` is called; handing `root` over again with the same `under`
// replaces its `fill`. With `under`, the copy is readied below that object of a canvas, where the scene shows its
// copies (a reel's symbols), so that its pictures are painted at the size that they show at there, and is gone once the
// step ends; a template handed over with several is readied below each (reels of different sizes that share their
// symbols). Else a copy of a template with a rectangle is readied on a canvas of its own.
void ReadyToDrawCopiesOf(Ref<SceneObject> root, Callback<void(Ref<SceneObject>)> fill = {},
                         Ref<SceneObject> under = nullptr);

// Has `ReadyToDraw` also take in `hidden`, an object of a canvas that stays inactive until the scene shows it as it
// plays (a symbol's blurred picture, shown while its reel runs), as though it were active where it stands: what it
// shows is painted into the canvas atlas, which a first frame that shows it would otherwise paint, and its programs are
// made. Kept until `hidden` is destroyed or `ForgetCopiesToReady` is called.
void ReadyToDrawWhenShown(Ref<SceneObject> hidden);

// Has `ReadyToDraw` also paint into the canvas atlas, for `text` on a screen's canvas, its words and `characters` at
// each size that it takes while an animation scales it from `least` to `most` times the size it stands at: the glyphs
// of a win's amount, which is set only as it counts up, blurred glows and all, that the frames of the first win would
// otherwise paint; for a text that shrinks to fit its rectangle, also at the size that it would shrink to for each of
// `alsoShown`, what it may come to show (a balance with a figure more). Kept until `text` is destroyed or
// `ForgetCopiesToReady` is called; handing it over again replaces what it was given.
void ReadyToDrawGlyphsOf(Ref<Text> text, std::string characters, float least = 1, float most = 1,
                         std::vector<std::string> alsoShown = {});

// Paints into the canvas atlas now, for `text` on a screen's canvas, what `ReadyToDrawGlyphsOf` has a ready step paint:
// for what a scene learns only as it plays, such as the lengths that a spin's win will count
// a balance through, before the frames that count. Only where frames are shown.
void PaintGlyphsOf(const Ref<Text>& text, std::string_view characters, float least, float most,
                   std::span<const std::string> alsoShown);

// Has `ReadyToDraw` also paint into the canvas atlas the pictures and glyphs at and below `object` at each size that
// they take while an animation scales it from `least` to `most` times the size it stands at: a winning symbol's
// picture, which its clip lifts a fifth larger, or a big win's title, which bursts in at twice its size. `object`
// stands on a screen's canvas, or below a template given to `ReadyToDrawCopiesOf`, whose copy is painted. An object
// that stands at no size until a clip brings it in is scaled from its size at a scale of one. Kept until `object` is
// destroyed or `ForgetCopiesToReady` is called; handing it over again replaces its sizes.
void ReadyToDrawScaled(Ref<SceneObject> object, float least, float most);

// Drops every template given to `ReadyToDrawCopiesOf`, every object given to `ReadyToDrawWhenShown` or
// `ReadyToDrawScaled` and every text given to `ReadyToDrawGlyphsOf`, once the scene they were given for has gone: a
// template lives on across scenes, and the next scene would have programs made for copies it never shows. The canvas
// programs that the ready steps made, kept while their scene is shown however long unused (`CanvasBatch::Ready`), may
// then be given back.
void ForgetCopiesToReady();

}  // namespace quellin
