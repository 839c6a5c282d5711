// The human-voice packs say what their texts say. Every file that a pack's recordings.txt maps
// is looked up in the recording set's own listing of what each file says (packs/es-mx-voz:
// QUORVA_HUMAN_VOICE_LISTING, core-sounds-es.txt.gz; packs/en-us: QUORVA_EN_US_VOICE_LISTING,
// core-sounds-en.txt.gz; the test command installs both), and the listed words of a prompt's
// files must be the words of the prompt's text (transcripts.txt, or contents.txt for a rule
// recording). The listing's own conventions are allowed by rule:
//   - words compare by their letters and digits only: letter case, accents, "ñ" written "n",
//     spaces and punctuation make no difference ("Miercoles", "manana", "a.m.");
//   - a spelled letter is listed bare ("letters/b: b"): a file under letters/ listed as one
//     letter says the name of that letter, and serves the speller's prompt of that letter;
//   - file names compare without letter case (the listing writes digits/1f for digits/1F.wav);
//   - a prompt with a file the listing does not name cannot be checked, and is counted apart.
// A few lines of the listings themselves are wrong; LISTING_FAULTS corrects them, each with its
// evidence, and fails when the listing no longer holds the line it corrects.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pack_build/pack_sources.h"
#include "pack_build/pack_test_util.h"
#include "pack_build/pack_util.h"

namespace {

using Listing = std::map<std::string, std::vector<std::string>>;  // file (lower case) -> texts

struct ListingFault {
  const char* pack;
  const char* file;
  const char* listed;
  const char* fixed_file;
  const char* fixed_text;
  const char* why;
};

const ListingFault LISTING_FAULTS[] = {
    {"es-mx-voz", "digits/0", "diez", "digits/10", "diez",
     "digits/0 is listed twice; its second line is digits/10's, which has none"},
    {"es-mx-voz", "digits/21-and", "veinti", "digits/20-and", "veinti",
     "the set has digits/20-and.wav and no digits/21-and.wav"},
    {"es-mx-voz", "digits/hundred", "cient", "digits/hundred", "cien",
     "one syllable: unlike digits/100-and.wav (ciento) it has no stop between two vowels"},
    {"en-us", "letters/exclaimation-point", "exclaimation-point [!]",
     "letters/exclaimation-point", "exclamation point [!]",
     "the file says the word right; only the listing (and the file's name) misspell it"},
    {"en-us", "digits/h-40", "fourtieth", "digits/h-40", "fortieth",
     "the file says the word right, as its neighbours h-30 (thirtieth) and h-50 (fiftieth) do"},
};

// The packs voiced by a recording set, and the variable that names the set's listing.
struct VoicedPack {
  const char* pack;
  const char* listing_variable;
};
const VoicedPack VOICED_PACKS[] = {
    {"es-mx-voz", "QUORVA_HUMAN_VOICE_LISTING"},
    {"en-us", "QUORVA_EN_US_VOICE_LISTING"},
};

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The letters and digits of a UTF-8 text, lower case, the accented vowels and ñ without marks.
std::string folded(const std::string& text) {
  static const std::map<std::string, char> marked = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 && i + 1 < text.size()) {
      auto it = marked.find(text.substr(i, 2));
      if (it != marked.end()) {
        out += it->second;
        ++i;
      }
      continue;
    }
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += static_cast<char>(c);
    else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// "name: text" lines; ";" starts a comment.
bool read_listing(const std::string& gz_path, Listing* listing, std::string* error) {
  if (gz_path.find('\'') != std::string::npos) {
    *error = "a listing path with a quote";
    return false;
  }
  FILE* in = popen(("gzip -dc -- '" + gz_path + "'").c_str(), "r");
  if (!in) {
    *error = "cannot run gzip";
    return false;
  }
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
  if (pclose(in) != 0) {
    *error = "gzip cannot read " + gz_path;
    return false;
  }
  for (const std::string& line : pack_lines(text)) {
    const size_t colon = line.find(':');
    if (line.empty() || line[0] == ';' || colon == std::string::npos) continue;
    const size_t from = line.find_first_not_of(' ', colon + 1);
    (*listing)[lower(line.substr(0, colon))].push_back(from == std::string::npos ? "" : line.substr(from));
  }
  return true;
}

bool correct_listing(const std::string& pack, Listing* listing, std::string* error) {
  for (const ListingFault& f : LISTING_FAULTS) {
    if (f.pack != pack) continue;
    auto it = listing->find(f.file);
    bool found = false;
    if (it != listing->end()) {
      for (auto t = it->second.begin(); t != it->second.end(); ++t) {
        if (*t == f.listed) {
          it->second.erase(t);
          found = true;
          break;
        }
      }
      if (it->second.empty()) listing->erase(it);
    }
    if (!found) {
      *error = std::string("the listing no longer says \"") + f.listed + "\" for " + f.file +
               " (corrected because " + f.why + ")";
      return false;
    }
    (*listing)[f.fixed_file].push_back(f.fixed_text);
  }
  return true;
}

// One pack against its set's listing; prints the counts.
void check_pack(const std::string& pack, const char* listing_path) {
  SCOPED_TRACE(pack);
  // Named by the test command, it must be there (an image may leave out /usr/share/doc).
  ASSERT_TRUE(std::ifstream(listing_path)) << "cannot read " << listing_path;
  Listing listing;
  std::string error;
  ASSERT_TRUE(read_listing(listing_path, &listing, &error)) << error;
  ASSERT_TRUE(correct_listing(pack, &listing, &error)) << error;
  PackSources src;
  ASSERT_TRUE(pack_load_sources(pack_test_source_dir() + "/packs/" + pack, &src, &error)) << error;
  ASSERT_FALSE(src.recording_map.empty());

  size_t word_for_word = 0, by_convention = 0, unlisted = 0;
  std::string wrong;
  for (const auto& [name, files] : src.recording_map) {
    Transcript scratch;
    const Transcript* t = pack_transcript_of(src, name, &scratch);
    if (!t || t->text.empty()) {
      wrong += "  " + name + ": no text in transcripts.txt or contents.txt\n";
      continue;
    }
    std::string said, listed_as;
    bool listed = true;
    for (const std::string& file : files) {
      const std::string key = lower(file.substr(0, file.size() - (file.ends_with(".wav") ? 4 : 0)));
      auto it = listing.find(key);
      if (it == listing.end()) {
        listed = false;
        break;
      }
      if (it->second.size() != 1) {
        wrong += "  " + name + ": " + file + " is listed " + std::to_string(it->second.size()) + " times\n";
        listed = false;
        break;
      }
      said += folded(it->second[0]);
      listed_as += (listed_as.empty() ? "" : " + ") + it->second[0];
    }
    if (!listed) {
      ++unlisted;
      continue;
    }
    const bool bare_letter = files.size() == 1 && files[0].starts_with("letters/") &&
                             said.size() == 1 && said == name;
    if (said == folded(t->text) || bare_letter) {
      word_for_word += listed_as == t->text;
      by_convention += listed_as != t->text;
    } else {
      wrong += "  " + name + ": the files say \"" + listed_as + "\", the text is \"" + t->text + "\"\n";
    }
  }
  EXPECT_EQ(wrong, "") << "prompts whose files say other words than their text:\n" << wrong;
  std::printf("%s: %zu mapped prompts: %zu word for word, %zu by the listing's conventions, %zu "
              "with a file the listing does not name\n",
              pack.c_str(), src.recording_map.size(), word_for_word, by_convention, unlisted);
}

TEST(HumanVoicePack, EveryMappedFileSaysItsPromptsText) {
  bool any = false;
  for (const VoicedPack& v : VOICED_PACKS) {
    const char* listing_path = std::getenv(v.listing_variable);
    if (!listing_path) continue;
    any = true;
    check_pack(v.pack, listing_path);
  }
  if (!any) GTEST_SKIP() << "no listing of a human voice's set";
}

}  // namespace
