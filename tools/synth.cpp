// Speech from text with the speech synthesiser library.
#include "tools/synth.h"

#include <espeak-ng/speak_lib.h>

#include <vector>

namespace {

bool g_open = false;
int g_rate = 0;
VoiceSettings g_voice;
std::vector<short>* g_collect = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && g_collect) g_collect->insert(g_collect->end(), wav, wav + count);
  return 0;
}

}  // namespace

bool tts_synth_open(const VoiceSettings& voice, std::string* error) {
  if (!g_open) {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                       espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
      *error = "the speech synthesiser cannot start (is its voice data installed?)";
      return false;
    }
    g_rate = rate;
    espeak_SetSynthCallback(collect);
    g_open = true;
  }
  if (espeak_SetVoiceByName(voice.voice.c_str()) != EE_OK) {
    *error = "the synthesiser has no voice '" + voice.voice + "'";
    return false;
  }
  g_voice = voice;
  return true;
}

std::string tts_synth_version() {
  const char* version = espeak_Info(nullptr);
  return version ? version : "";
}

std::optional<AudioClip> tts_synth_speak(const VoiceSettings& voice, const std::string& text,
                                         std::string* error) {
  if (!g_open && !tts_synth_open(voice, error)) return std::nullopt;
  std::vector<short> samples;
  g_collect = &samples;
  espeak_SetParameter(espeakRATE, g_voice.rate, 0);
  espeak_SetParameter(espeakPITCH, g_voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, g_voice.range, 0);
  const espeak_ERROR rc = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                       espeakCHARS_UTF8, nullptr, nullptr);
  const bool ok = rc == EE_OK && espeak_Synchronize() == EE_OK;
  g_collect = nullptr;
  if (!ok) {
    *error = "the synthesiser failed on this text";
    return std::nullopt;
  }
  AudioClip clip;
  clip.rate = g_rate;
  clip.samples.reserve(samples.size());
  for (short s : samples) clip.samples.push_back(static_cast<float>(s) / 32768.0f);
  return clip;
}
