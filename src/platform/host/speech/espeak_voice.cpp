// SPDX-License-Identifier: GPL-3.0-or-later
// The voice module: espeak-ng speaks at its own 22,050 Hz, and libsamplerate's sinc
// filter brings that to the speaker's 48 kHz. espeak-ng keeps one voice a process,
// so the module starts it once and hands out one Voice.
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <samplerate.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/host/speech/voice.h"

namespace kessamoor {

namespace {

constexpr double OUTPUT_RATE = 48000.0;
// espeak-ng's voice for the game's language: American English for the game's own.
std::string voice_name(const VoiceSettings& settings) {
  return settings.language == "en" || settings.language.empty() ? "en-us" : settings.language;
}

std::string status_text(espeak_ng_STATUS status) {
  std::array<char, 256> text{};
  espeak_ng_GetStatusCodeMessage(status, text.data(), text.size());
  return text.data();
}

class EspeakVoice : public Voice {
 public:
  EspeakVoice(int input_rate, SRC_STATE* resampler)
      : ratio_(OUTPUT_RATE / input_rate), resampler_(resampler, &src_delete) {}

  void say(std::string_view text, const std::function<bool(std::span<const float>)>& out) override {
    out_ = &out;
    stopped_ = false;
    src_reset(resampler_.get());
    const std::string line(text);
    espeak_ng_Synthesize(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO,
                         nullptr, this);
    if (!stopped_) resample({}, true);  // the filter's tail
    out_ = nullptr;
  }

  static int heard(short* wav, int count, espeak_EVENT* events) {
    auto* self = static_cast<EspeakVoice*>(events->user_data);
    if (wav == nullptr || count <= 0) return 0;
    self->input_.assign(wav, wav + count);
    for (float& s : self->input_) s /= 32768.0f;
    self->resample(self->input_, false);
    return self->stopped_ ? 1 : 0;
  }

 private:
  void resample(std::span<const float> in, bool last) {
    SRC_DATA data{};
    data.src_ratio = ratio_;
    data.end_of_input = last ? 1 : 0;
    for (;;) {
      data.data_in = in.data();
      data.input_frames = static_cast<long>(in.size());
      data.data_out = output_.data();
      data.output_frames = static_cast<long>(output_.size());
      if (src_process(resampler_.get(), &data) != 0) return;
      in = in.subspan(static_cast<size_t>(data.input_frames_used));
      const auto made = static_cast<size_t>(data.output_frames_gen);
      if (made > 0 && !(*out_)(std::span<const float>(output_.data(), made))) {
        stopped_ = true;
        return;
      }
      if (in.empty() && made == 0) return;
    }
  }

  double ratio_;
  std::unique_ptr<SRC_STATE, SRC_STATE* (*)(SRC_STATE*)> resampler_;
  const std::function<bool(std::span<const float>)>* out_ = nullptr;
  bool stopped_ = false;
  std::vector<float> input_;
  std::array<float, 4096> output_{};
};

bool started = false;

std::unique_ptr<Voice> start_voice(const VoiceSettings& settings, std::string& why) {
  if (started) {
    why = "the voice is already in use";
    return nullptr;
  }
  // espeak-ng's own variable for where its data is; the path it was built with else.
  espeak_ng_InitializePath(std::getenv("ESPEAK_DATA_PATH"));
  espeak_ng_ERROR_CONTEXT context = nullptr;
  // espeak-ng sets the whole program's character locale to UTF-8 as it starts; the
  // program's own comes back (the window's title is set by it). The game's text is
  // single bytes either way: what is not UTF-8 espeak-ng reads as its 8-bit letters.
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  std::setlocale(LC_CTYPE, locale.c_str());
  espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) {
    why = "espeak-ng has no data: " + status_text(status);
    return nullptr;
  }
  status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  const std::string name = voice_name(settings);
  if (status == ENS_OK) status = espeak_ng_SetVoiceByName(name.c_str());
  if (status != ENS_OK) {
    why = "espeak-ng has no " + name + " voice: " + status_text(status);
    return nullptr;
  }
  espeak_ng_SetParameter(espeakRATE, settings.rate, 0);
  espeak_ng_SetParameter(espeakPITCH, settings.pitch, 0);
  espeak_SetSynthCallback(&EspeakVoice::heard);
  int error = 0;
  SRC_STATE* resampler = src_new(SRC_SINC_FASTEST, 1, &error);
  if (resampler == nullptr) {
    why = std::string("no resampler: ") + src_strerror(error);
    return nullptr;
  }
  started = true;
  return std::make_unique<EspeakVoice>(espeak_ng_GetSampleRate(), resampler);
}

}  // namespace

}  // namespace kessamoor

extern "C" KESSAMOOR_MODULE_EXPORT const kessamoor::VoiceEntry kessamoor_voice_entry =
    &kessamoor::start_voice;
