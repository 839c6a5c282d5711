// Speech from text with the speech synthesiser library.
#include "sound_prep/synth.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace {

bool g_open = false;
int g_rate = 0;
VoiceSettings g_voice;
std::vector<short>* g_collect = nullptr;

// Where a word starts: its first character (0-based) in the text, and in the audio.
struct WordStart {
  int text_position;
  int audio_ms;
};
std::vector<WordStart>* g_words = nullptr;

int collect(short* wav, int count, espeak_EVENT* events) {
  if (wav && count > 0 && g_collect) g_collect->insert(g_collect->end(), wav, wav + count);
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type == espeakEVENT_WORD && g_words) {
      g_words->push_back({e->text_position - 1, e->audio_position});
    }
  }
  return 0;
}

// Characters (not bytes) in a UTF-8 text: the synthesiser counts text positions in them.
int characters_of(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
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

namespace {

// Speaks a text; *words (when given) gets the start of every word.
std::optional<AudioClip> speak(const VoiceSettings& voice, const std::string& text,
                               std::vector<WordStart>* words, std::string* error) {
  if (!g_open && !tts_synth_open(voice, error)) return std::nullopt;
  std::vector<short> samples;
  g_collect = &samples;
  g_words = words;
  espeak_SetParameter(espeakRATE, g_voice.rate, 0);
  espeak_SetParameter(espeakPITCH, g_voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, g_voice.range, 0);
  const espeak_ERROR rc = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                       espeakCHARS_UTF8, nullptr, nullptr);
  const bool ok = rc == EE_OK && espeak_Synchronize() == EE_OK;
  g_collect = nullptr;
  g_words = nullptr;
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

}  // namespace

std::optional<AudioClip> tts_synth_speak(const VoiceSettings& voice, const std::string& text,
                                         std::string* error) {
  if (voice.carrier.empty()) return speak(voice, text, nullptr, error);
  // Inside the carrier sentence: from the start of the text's first word to the start of the
  // carrier's next word (or the end of the sentence).
  const size_t slot = voice.carrier.find(CARRIER_SLOT);
  const std::string before = voice.carrier.substr(0, slot);
  const std::string after =
      slot == std::string::npos ? "" : voice.carrier.substr(slot + std::string(CARRIER_SLOT).size());
  std::vector<WordStart> words;
  auto clip = speak(voice, before + text + after, &words, error);
  if (!clip) return std::nullopt;
  const int text_begin = characters_of(before);
  const int text_end = text_begin + characters_of(text);
  int begin_ms = -1, end_ms = -1;
  for (const WordStart& w : words) {
    if (begin_ms < 0 && w.text_position >= text_begin) begin_ms = w.audio_ms;
    if (end_ms < 0 && w.text_position >= text_end) end_ms = w.audio_ms;
  }
  // Without the position of the carrier's next word the cut would keep the carrier's words.
  const bool words_after = std::any_of(after.begin(), after.end(), [](unsigned char c) {
    return text_is_letter(c) || text_is_digit(c) || c >= 0x80;
  });
  if (words_after && end_ms < 0) begin_ms = -1;
  const size_t n = clip->samples.size();
  const size_t from = begin_ms < 0 ? n : std::min(n, static_cast<size_t>(begin_ms) * clip->rate / 1000);
  const size_t to = end_ms < 0 ? n : std::min(n, static_cast<size_t>(end_ms) * clip->rate / 1000);
  if (from >= to) {
    *error = "the synthesiser gave no word positions for this text";
    return std::nullopt;
  }
  clip->samples = std::vector<float>(clip->samples.begin() + static_cast<std::ptrdiff_t>(from),
                                     clip->samples.begin() + static_cast<std::ptrdiff_t>(to));
  return clip;
}
