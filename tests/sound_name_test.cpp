// The sound's file name comes from the page name (argument 6): "sound" + the page name from
// its seventh character on + ".wav"; a page name shorter than six characters is taken whole.
// The scripts that look for a run's sound (scripts/lib/sound_name.sh) follow the same table.
#include <gtest/gtest.h>

#include "tests/pack_fixture.h"

TEST(SoundName, FromThePageName) {
  SignedPack pack;
  pack.recording("p_hola");
  pack.write({"HOLA : p_hola.wav"});
  struct Case {
    const char* page;
    const char* sound;
  } cases[] = {
      {"result1234", "sound1234.wav"},
      {"result1234.htm", "sound1234.htm.wav"},
      {"result", "sound.wav"},
      {"pg1", "soundpg1.wav"},
      {"abcde", "soundabcde.wav"},
  };
  for (const Case& c : cases) {
    ProcResult r = run_process({quorva_tts_path(), pack.dir().path(), "1", "HOLA", "0", "es-mx",
                                c.page, "HTML", "http://h"});
    EXPECT_EQ(r.status, 1) << c.page << r.out;
    EXPECT_TRUE(file_exists(pack.dir().file(std::string("www/sounds/") + c.sound))) << c.page;
    EXPECT_TRUE(file_exists(pack.dir().file(std::string("pages/") + c.page))) << c.page;
    ProcResult shell = run_process({"/bin/bash", "-c", "source \"$0\"; sound_name \"$1\"",
                                    quorva_source_dir() + "/scripts/lib/sound_name.sh", c.page});
    EXPECT_EQ(shell.status, 0) << shell.err;
    EXPECT_EQ(shell.out, c.sound) << "scripts/lib/sound_name.sh, " << c.page;
  }
}
