// The sound server's and the sound card's libraries, which the window library's drivers for them call by name. The
// programs are linked with the window library's archive and not with these: loaded before `main`, they and the
// twenty libraries that they bring took a good part of the start, and every look-up there searched them, for speakers
// that are opened once the first frame is shown. Each name is defined here, not exported, and calls the library's own
// through a table; the first call opens the library.

#include <type_traits>

#include <alsa/asoundlib.h>
#include <pulse/pulseaudio.h>
#include <samplerate.h>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"

namespace quellin {
namespace {

// The members go by the names as listed, without the `pa_` ahead of them: `pa_stream_write` is
// reached as `stream_write`. A name that the drivers refer to needs both an entry here and a
// definition below, even if it is never called, because they are linked by name.
QUELLIN_LIBRARY_FUNCTIONS(PulseFunctions, "libpulse.so.0", pa_, channel_map_init_auto, context_connect,
                          context_disconnect, context_get_server_info, context_get_sink_info_by_index,
                          context_get_sink_info_list, context_get_source_info_by_index, context_get_source_info_list,
                          context_get_state, context_new, context_set_subscribe_callback, context_subscribe,
                          context_unref, get_library_version, mainloop_free, mainloop_get_api, mainloop_iterate,
                          mainloop_new, mainloop_quit, mainloop_run, operation_get_state, operation_unref,
                          stream_connect_playback, stream_connect_record, stream_disconnect, stream_drop,
                          stream_get_state, stream_new, stream_peek, stream_readable_size, stream_set_write_callback,
                          stream_unref, stream_write);

// The prefix is `snd_` and not `snd_pcm_`, as the device names and `strerror` do not share the
// longer one, so `pcm_` stays in the names of the members that have it.
QUELLIN_LIBRARY_FUNCTIONS(AlsaFunctions, "libasound.so.2", snd_, device_name_hint, device_name_get_hint,
                          device_name_free_hint, pcm_chmap_print, pcm_close, pcm_get_chmap, pcm_hw_params,
                          pcm_hw_params_any, pcm_hw_params_copy, pcm_hw_params_get_buffer_size,
                          pcm_hw_params_get_channels, pcm_hw_params_set_access, pcm_hw_params_set_channels,
                          pcm_hw_params_set_format, pcm_hw_params_set_period_size_near, pcm_hw_params_set_periods_first,
                          pcm_hw_params_set_periods_min, pcm_hw_params_set_rate_near, pcm_hw_params_sizeof,
                          pcm_nonblock, pcm_open, pcm_readi, pcm_recover, pcm_reset, pcm_sw_params,
                          pcm_sw_params_current, pcm_sw_params_set_avail_min, pcm_sw_params_set_start_threshold,
                          pcm_sw_params_sizeof, pcm_wait, pcm_writei, strerror);

// Used only where a resampling mode is asked for (SDL_HINT_AUDIO_RESAMPLING_MODE), which the engine never does.
QUELLIN_LIBRARY_FUNCTIONS(ResamplerFunctions, "libsamplerate.so.0", , src_new, src_delete, src_process, src_reset,
                          src_simple, src_strerror);

// The library's table, or null once it has been found unusable, which is told once. Its callers are C code, which an
// exception must not pass through.
template <class Functions>
const Functions* Open(const char* file) {
  // Each table type has a static of its own. The language sets it once, even if several threads
  // arrive together: the others wait for the one that runs the lambda. Null is a finished value
  // like any other, so a library that failed is not tried again while the program runs.
  static const Functions* const functions = [&]() -> const Functions* {
    // An exception that left the lambda would leave the outer static unset, and the next call
    // would try the library all over again. Caught here, the failure becomes the null that is
    // kept.
    try {
      // Static as well, since its address is handed out for good and a plain local would be gone
      // once the lambda returned. If its constructor throws, the `return` below is not reached.
      static const Functions table;
      return &table;
    } catch (const std::exception& error) {
      Log::Warning("Sound through {} cannot be used: {}", file, error.what());
      return nullptr;
    }
  }();
  return functions;
}

// The file's name here serves the warning alone and repeats the one given to the macro, so the two
// are changed together. Each library has its own outcome: `Pulse` may give null while `Alsa` gives
// its table.
const PulseFunctions* Pulse() { return Open<PulseFunctions>("libpulse.so.0"); }
const AlsaFunctions* Alsa() { return Open<AlsaFunctions>("libasound.so.2"); }
const ResamplerFunctions* Resampler() { return Open<ResamplerFunctions>("libsamplerate.so.0"); }

// What a function of the libraries gives when it fails: a null pointer, a negative number, an empty size, a failed
// state.
template <class Result>
Result Failure() {
  // The enumerations are named one by one because the type traits count them neither as pointers
  // nor as signed or unsigned numbers. One without a branch ends at the assertion below and stops
  // the build, so a new state type needs its failed state chosen here.
  if constexpr (std::is_same_v<Result, pa_context_state_t>) {
    return PA_CONTEXT_FAILED;
  } else if constexpr (std::is_same_v<Result, pa_stream_state_t>) {
    return PA_STREAM_FAILED;
  } else if constexpr (std::is_same_v<Result, pa_operation_state_t>) {
    // An end state, unlike `PA_OPERATION_RUNNING`, so a caller that waits for as long as an
    // operation runs is let go.
    return PA_OPERATION_CANCELLED;
  } else if constexpr (std::is_pointer_v<Result>) {
    return nullptr;
  } else if constexpr (std::is_unsigned_v<Result>) {
    // Kept apart from the signed numbers, since -1 made into a `size_t` would be the largest size
    // there is.
    return 0;
  } else if constexpr (!std::is_void_v<Result>) {
    // `void` matches no branch, so `Failure<void>` has nothing to do and just returns. What
    // arrives here is a signed number, such as an `int` or a `snd_pcm_sframes_t`, where a result
    // below zero cannot be taken for success or for a count.
    static_assert(std::is_signed_v<Result>);
    return -1;
  }
}

// Calls `function` of the table, or fails as the libraries' own functions do when it is null. The window library's
// drivers start with a call whose failure they handle (a main loop made, a device opened or listed) and go no further.
template <auto function, class Functions, class... Arguments>
auto Call(const Functions* functions, Arguments... arguments) {
  using Result = decltype((functions->*function)(arguments...));
  // `Result` is named outright because both returns of an `auto` function must have the same type.
  // For `void` this returns a `void` expression, which the language allows. Whatever the arguments
  // point to is left as it was, so a caller learns of the failure from the result alone.
  if (!functions) return Failure<Result>();
  return (functions->*function)(arguments...);
}

using Al = AlsaFunctions;
using Pa = PulseFunctions;
using Src = ResamplerFunctions;

}  // namespace

// The libraries' own names, which have C linkage wherever they are declared.
extern "C" {

// C linkage gives this the plain symbol that the drivers are linked to, though it stands in a
// namespace. It goes through the table because calling `pa_channel_map_init_auto` by name here
// would call this same function without end. With no library, `Pulse` gives null, `Result` is a
// pointer, and the caller gets null.
pa_channel_map* pa_channel_map_init_auto(pa_channel_map* map, unsigned channels, pa_channel_map_def_t kind) {
  return Call<&Pa::channel_map_init_auto>(Pulse(), map, channels, kind);
}
int pa_context_connect(pa_context* context, const char* server, pa_context_flags_t flags, const pa_spawn_api* api) {
  return Call<&Pa::context_connect>(Pulse(), context, server, flags, api);
}
void pa_context_disconnect(pa_context* context) { Call<&Pa::context_disconnect>(Pulse(), context); }
// Without the library the operation is null and `callback` is never called, so a caller has to
// check the result before it waits for an answer. The same holds for the other requests below.
pa_operation* pa_context_get_server_info(pa_context* context, pa_server_info_cb_t callback, void* data) {
  return Call<&Pa::context_get_server_info>(Pulse(), context, callback, data);
}
pa_operation* pa_context_get_sink_info_by_index(pa_context* context, uint32_t index, pa_sink_info_cb_t callback,
                                                void* data) {
  return Call<&Pa::context_get_sink_info_by_index>(Pulse(), context, index, callback, data);
}
pa_operation* pa_context_get_sink_info_list(pa_context* context, pa_sink_info_cb_t callback, void* data) {
  return Call<&Pa::context_get_sink_info_list>(Pulse(), context, callback, data);
}
pa_operation* pa_context_get_source_info_by_index(pa_context* context, uint32_t index, pa_source_info_cb_t callback,
                                                  void* data) {
  return Call<&Pa::context_get_source_info_by_index>(Pulse(), context, index, callback, data);
}
pa_operation* pa_context_get_source_info_list(pa_context* context, pa_source_info_cb_t callback, void* data) {
  return Call<&Pa::context_get_source_info_list>(Pulse(), context, callback, data);
}
// Without the library this is `PA_CONTEXT_FAILED`, so a caller that asks again until the context
// is ready or failed comes to an end.
pa_context_state_t pa_context_get_state(const pa_context* context) {
  return Call<&Pa::context_get_state>(Pulse(), context);
}
pa_context* pa_context_new(pa_mainloop_api* loop, const char* name) {
  return Call<&Pa::context_new>(Pulse(), loop, name);
}
void pa_context_set_subscribe_callback(pa_context* context, pa_context_subscribe_cb_t callback, void* data) {
  Call<&Pa::context_set_subscribe_callback>(Pulse(), context, callback, data);
}
pa_operation* pa_context_subscribe(pa_context* context, pa_subscription_mask_t mask, pa_context_success_cb_t callback,
                                   void* data) {
  return Call<&Pa::context_subscribe>(Pulse(), context, mask, callback, data);
}
void pa_context_unref(pa_context* context) { Call<&Pa::context_unref>(Pulse(), context); }
const char* pa_get_library_version() { return Call<&Pa::get_library_version>(Pulse()); }
void pa_mainloop_free(pa_mainloop* loop) { Call<&Pa::mainloop_free>(Pulse(), loop); }
pa_mainloop_api* pa_mainloop_get_api(pa_mainloop* loop) { return Call<&Pa::mainloop_get_api>(Pulse(), loop); }
int pa_mainloop_iterate(pa_mainloop* loop, int block, int* result) {
  return Call<&Pa::mainloop_iterate>(Pulse(), loop, block, result);
}
pa_mainloop* pa_mainloop_new() { return Call<&Pa::mainloop_new>(Pulse()); }
void pa_mainloop_quit(pa_mainloop* loop, int result) { Call<&Pa::mainloop_quit>(Pulse(), loop, result); }
int pa_mainloop_run(pa_mainloop* loop, int* result) { return Call<&Pa::mainloop_run>(Pulse(), loop, result); }
pa_operation_state_t pa_operation_get_state(const pa_operation* operation) {
  return Call<&Pa::operation_get_state>(Pulse(), operation);
}
void pa_operation_unref(pa_operation* operation) { Call<&Pa::operation_unref>(Pulse(), operation); }
int pa_stream_connect_playback(pa_stream* stream, const char* device, const pa_buffer_attr* buffer,
                               pa_stream_flags_t flags, const pa_cvolume* volume, pa_stream* syncWith) {
  return Call<&Pa::stream_connect_playback>(Pulse(), stream, device, buffer, flags, volume, syncWith);
}
int pa_stream_connect_record(pa_stream* stream, const char* device, const pa_buffer_attr* buffer,
                             pa_stream_flags_t flags) {
  return Call<&Pa::stream_connect_record>(Pulse(), stream, device, buffer, flags);
}
int pa_stream_disconnect(pa_stream* stream) { return Call<&Pa::stream_disconnect>(Pulse(), stream); }
int pa_stream_drop(pa_stream* stream) { return Call<&Pa::stream_drop>(Pulse(), stream); }
pa_stream_state_t pa_stream_get_state(const pa_stream* stream) { return Call<&Pa::stream_get_state>(Pulse(), stream); }
pa_stream* pa_stream_new(pa_context* context, const char* name, const pa_sample_spec* sample,
                         const pa_channel_map* map) {
  return Call<&Pa::stream_new>(Pulse(), context, name, sample, map);
}
// The library fills in `data` and `size`. Without it they keep what the caller had in them, so
// they mean something only after a result that is not negative.
int pa_stream_peek(pa_stream* stream, const void** data, size_t* size) {
  return Call<&Pa::stream_peek>(Pulse(), stream, data, size);
}
size_t pa_stream_readable_size(const pa_stream* stream) { return Call<&Pa::stream_readable_size>(Pulse(), stream); }
void pa_stream_set_write_callback(pa_stream* stream, pa_stream_request_cb_t callback, void* data) {
  Call<&Pa::stream_set_write_callback>(Pulse(), stream, callback, data);
}
void pa_stream_unref(pa_stream* stream) { Call<&Pa::stream_unref>(Pulse(), stream); }
// `free` is handed to the library along with the data. Without the library it is not called, so
// after the -1 the data is still the caller's to release.
int pa_stream_write(pa_stream* stream, const void* data, size_t size, pa_free_cb_t free, int64_t offset,
                    pa_seek_mode_t seek) {
  return Call<&Pa::stream_write>(Pulse(), stream, data, size, free, offset, seek);
}

int snd_device_name_hint(int card, const char* kind, void*** hints) {
  return Call<&Al::device_name_hint>(Alsa(), card, kind, hints);
}
char* snd_device_name_get_hint(const void* hint, const char* id) {
  return Call<&Al::device_name_get_hint>(Alsa(), hint, id);
}
int snd_device_name_free_hint(void** hints) { return Call<&Al::device_name_free_hint>(Alsa(), hints); }
int snd_pcm_chmap_print(const snd_pcm_chmap_t* map, size_t size, char* text) {
  return Call<&Al::pcm_chmap_print>(Alsa(), map, size, text);
}
int snd_pcm_close(snd_pcm_t* pcm) { return Call<&Al::pcm_close>(Alsa(), pcm); }
snd_pcm_chmap_t* snd_pcm_get_chmap(snd_pcm_t* pcm) { return Call<&Al::pcm_get_chmap>(Alsa(), pcm); }
int snd_pcm_hw_params(snd_pcm_t* pcm, snd_pcm_hw_params_t* params) {
  return Call<&Al::pcm_hw_params>(Alsa(), pcm, params);
}
int snd_pcm_hw_params_any(snd_pcm_t* pcm, snd_pcm_hw_params_t* params) {
  return Call<&Al::pcm_hw_params_any>(Alsa(), pcm, params);
}
// There is no result to fail with: without the library `to` stays as it was, and it is calls made
// earlier, such as `snd_pcm_open`, that tell the caller.
void snd_pcm_hw_params_copy(snd_pcm_hw_params_t* to, const snd_pcm_hw_params_t* from) {
  Call<&Al::pcm_hw_params_copy>(Alsa(), to, from);
}
int snd_pcm_hw_params_get_buffer_size(const snd_pcm_hw_params_t* params, snd_pcm_uframes_t* frames) {
  return Call<&Al::pcm_hw_params_get_buffer_size>(Alsa(), params, frames);
}
int snd_pcm_hw_params_get_channels(const snd_pcm_hw_params_t* params, unsigned* channels) {
  return Call<&Al::pcm_hw_params_get_channels>(Alsa(), params, channels);
}
int snd_pcm_hw_params_set_access(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, snd_pcm_access_t access) {
  return Call<&Al::pcm_hw_params_set_access>(Alsa(), pcm, params, access);
}
int snd_pcm_hw_params_set_channels(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned channels) {
  return Call<&Al::pcm_hw_params_set_channels>(Alsa(), pcm, params, channels);
}
int snd_pcm_hw_params_set_format(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, snd_pcm_format_t format) {
  return Call<&Al::pcm_hw_params_set_format>(Alsa(), pcm, params, format);
}
// `frames` carries the wished size in and the size chosen back out, so the pointer itself is
// passed on. A caller that asks for 1024 may find another number there and has to go by it. `rate`
// works the same way below.
int snd_pcm_hw_params_set_period_size_near(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, snd_pcm_uframes_t* frames,
                                           int* direction) {
  return Call<&Al::pcm_hw_params_set_period_size_near>(Alsa(), pcm, params, frames, direction);
}
int snd_pcm_hw_params_set_periods_first(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned* periods,
                                        int* direction) {
  return Call<&Al::pcm_hw_params_set_periods_first>(Alsa(), pcm, params, periods, direction);
}
int snd_pcm_hw_params_set_periods_min(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned* periods, int* direction) {
  return Call<&Al::pcm_hw_params_set_periods_min>(Alsa(), pcm, params, periods, direction);
}
int snd_pcm_hw_params_set_rate_near(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned* rate, int* direction) {
  return Call<&Al::pcm_hw_params_set_rate_near>(Alsa(), pcm, params, rate, direction);
}
// The header's `snd_pcm_hw_params_alloca` asks this how much room to set aside, since the
// structure's size is known to the library alone. `snd_pcm_sw_params_sizeof` serves the other set
// of parameters likewise.
size_t snd_pcm_hw_params_sizeof() { return Call<&Al::pcm_hw_params_sizeof>(Alsa()); }
int snd_pcm_nonblock(snd_pcm_t* pcm, int nonblock) { return Call<&Al::pcm_nonblock>(Alsa(), pcm, nonblock); }
int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
  return Call<&Al::pcm_open>(Alsa(), pcm, name, stream, mode);
}
// One signed number tells both outcomes: frames read, or an error when below zero, so the -1 for
// an unusable library is not taken for a count. Frames are not bytes: 1024 frames of 16-bit stereo
// fill 4096 bytes. `snd_pcm_writei` counts the same way.
snd_pcm_sframes_t snd_pcm_readi(snd_pcm_t* pcm, void* frames, snd_pcm_uframes_t count) {
  return Call<&Al::pcm_readi>(Alsa(), pcm, frames, count);
}
int snd_pcm_recover(snd_pcm_t* pcm, int error, int silent) {
  return Call<&Al::pcm_recover>(Alsa(), pcm, error, silent);
}
int snd_pcm_reset(snd_pcm_t* pcm) { return Call<&Al::pcm_reset>(Alsa(), pcm); }
int snd_pcm_sw_params(snd_pcm_t* pcm, snd_pcm_sw_params_t* params) {
  return Call<&Al::pcm_sw_params>(Alsa(), pcm, params);
}
int snd_pcm_sw_params_current(snd_pcm_t* pcm, snd_pcm_sw_params_t* params) {
  return Call<&Al::pcm_sw_params_current>(Alsa(), pcm, params);
}
int snd_pcm_sw_params_set_avail_min(snd_pcm_t* pcm, snd_pcm_sw_params_t* params, snd_pcm_uframes_t frames) {
  return Call<&Al::pcm_sw_params_set_avail_min>(Alsa(), pcm, params, frames);
}
int snd_pcm_sw_params_set_start_threshold(snd_pcm_t* pcm, snd_pcm_sw_params_t* params, snd_pcm_uframes_t frames) {
  return Call<&Al::pcm_sw_params_set_start_threshold>(Alsa(), pcm, params, frames);
}
size_t snd_pcm_sw_params_sizeof() { return Call<&Al::pcm_sw_params_sizeof>(Alsa()); }
int snd_pcm_wait(snd_pcm_t* pcm, int timeout) { return Call<&Al::pcm_wait>(Alsa(), pcm, timeout); }
snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t* pcm, const void* frames, snd_pcm_uframes_t count) {
  return Call<&Al::pcm_writei>(Alsa(), pcm, frames, count);
}
// Does without `Call`, whose failure would be a null pointer where callers expect a text to print.
// If the library cannot be used, `snd_pcm_open` gives -1, and asking here about that -1, or any
// other number, gives the fixed text, which lasts as long as the program.
const char* snd_strerror(int error) {
  const auto* alsa = Alsa();
  return alsa ? alsa->strerror(error) : "the sound card's library cannot be used";
}

// This table's members keep their `src_`, and the macro gets an empty prefix, because `new` and
// `delete` alone are keywords and cannot name members.
SRC_STATE* src_new(int converter, int channels, int* error) {
  return Call<&Src::src_new>(Resampler(), converter, channels, error);
}
SRC_STATE* src_delete(SRC_STATE* state) { return Call<&Src::src_delete>(Resampler(), state); }
int src_process(SRC_STATE* state, SRC_DATA* data) { return Call<&Src::src_process>(Resampler(), state, data); }
int src_reset(SRC_STATE* state) { return Call<&Src::src_reset>(Resampler(), state); }
int src_simple(SRC_DATA* data, int converter, int channels) {
  return Call<&Src::src_simple>(Resampler(), data, converter, channels);
}
// Looks at the table itself for the same reason as `snd_strerror`: a message is wanted even when
// there is no library to ask for one.
const char* src_strerror(int error) {
  const auto* resampler = Resampler();
  return resampler ? resampler->src_strerror(error) : "the resampling library cannot be used";
}

}  // extern "C"

}  // namespace quellin
