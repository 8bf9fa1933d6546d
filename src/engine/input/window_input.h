#pragma once

union SDL_Event;

namespace quellin::Input {

// Posts what a window event says about the input devices, if anything.
void PostWindowEvent(const SDL_Event& event);

// As the window library takes each event in, before the frame sees it. A key that may bring a field the focus turns
// text entry on, so that the keys typed straight after it come with their text.
void NoteArrival(const SDL_Event& event);
void WatchArrivals();
// Once the frame has handled its keys: text entry that no field took up goes off.
void SettleTextEntry();
bool IsTextEntryOn();

// Looking for gamepads takes time, so it waits until something asks for a stick.
void WatchGamepads();

}  // namespace quellin::Input
