// quorva-langpack scramble, unscramble and check as the pack author runs them: statuses,
// which stream says what, and the files they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "langpack/scramble.h"
#include "tests/proc_util.h"

namespace {

// Drives the command line program in a child process, so only what a caller can see is compared:
// exit status, stdout, stderr and files. The tests go through tool(), which adds the program path,
// and name their files through file(), which places them in the fixture's directory. Three
// statuses run through the expectations: 0 for success, 1 for a fault in the input or in reading
// or writing files, 2 for a wrong command line. Inputs are written first, then the program runs,
// then its output is compared, often as one exact string, so a change of wording or spacing in the
// program shows up here.
class LangpackToolTest : public ::testing::Test {
 protected:
  // Takes the arguments by value because it puts the program path in front of them; callers pass
  // only what follows the program name.
  ProcResult tool(std::vector<std::string> args) {
    args.insert(args.begin(), quorva_langpack_path());
    return run_process(args);
  }
  std::string file(const std::string& name) const { return dir_.file(name); }
  // GoogleTest constructs a new fixture for each test, so each has its own TempDir object and
  // names such as rules.txt can be used again in another test.
  TempDir dir_;
};

TEST_F(LangpackToolTest, HelpAndUsage) {
  for (const char* cmd : {"build", "check", "explain", "scramble", "unscramble", "datname"}) {
    for (const char* help : {"--help", "-h"}) {
      ProcResult r = tool({cmd, help});
      EXPECT_EQ(r.status, 0) << cmd;
      // rfind with position 0 can match only at the very start, so this is a "begins with" test;
      // find would also accept the text further on.
      EXPECT_EQ(r.out.rfind(std::string("usage: quorva-langpack ") + cmd, 0), 0u) << r.out;
      EXPECT_NE(r.out.find("--help"), std::string::npos) << cmd;
      EXPECT_EQ(r.err, "");
    }
    // Help that was asked for goes to stdout with status 0; the same usage text after a missing
    // operand goes to stderr with status 2 and leaves stdout empty.
    ProcResult bare = tool({cmd});
    EXPECT_EQ(bare.status, 2) << cmd;
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find(std::string("usage: quorva-langpack ") + cmd), std::string::npos);
    // Operands follow the unknown option, and stderr must still begin with the complaint about the
    // option.
    ProcResult bogus = tool({cmd, "--bogus", "a", "b"});
    EXPECT_EQ(bogus.status, 2) << cmd;
    EXPECT_EQ(bogus.err.rfind(std::string("quorva-langpack ") + cmd + ": unknown option '--bogus'", 0),
              0u) << bogus.err;
  }
  EXPECT_EQ(tool({"scramble", "a", "b", "c"}).status, 2);
  EXPECT_EQ(tool({"unscramble", "--bogus", "a"}).status, 2);

  ProcResult version = tool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("quorva-langpack ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
  EXPECT_EQ(version.err, "");
  ProcResult help = tool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_EQ(tool({"frobnicate"}).status, 2);
  EXPECT_EQ(tool({}).status, 2);
}

// Every number option refuses what is no whole number in its range, before any work is done.
TEST_F(LangpackToolTest, NumberOptionsAreChecked) {
  // Each row is command, option, value, in that order, because the checks below pick them out by
  // index. The first row spells out its type since bare braced rows alone give the loop no element
  // type to deduce.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"build", "--jobs", "abc", "src", file("out")},
        {"build", "--jobs", "0", "src", file("out")},
        {"build", "--jobs", "4x", "src", file("out")},
        {"build", "--jobs", "99999999999", "src", file("out")},
        {"check", "--id", "1.5", "rules"},
        {"check", "--mode", "", "rules"},
        {"explain", "--mode", "x", "dir", "MSG"}}) {
    ProcResult r = tool(bad);
    EXPECT_EQ(r.status, 2) << bad[0] << " " << bad[2];
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(bad[1] + " takes a whole number"), std::string::npos) << r.err;
    // The refused value is quoted back as typed; for the row with the empty value this looks for
    // two quotes side by side.
    EXPECT_NE(r.err.find("'" + bad[2] + "'"), std::string::npos) << r.err;
  }
  // The build rows name this output, so its absence shows that the refusal came before anything
  // was created.
  EXPECT_FALSE(file_exists(file("out")));
}

TEST_F(LangpackToolTest, ScrambleAndUnscrambleRoundTrip) {
  // Mixes what a line-based copy could alter: a CRLF and bare LF line ends, a tab, a
  // 12000-character line and a last line without its end.
  const std::string plain = "<LANGUAGE>\r\nHOLA <VAR_DATE|1> : hola.wav #1\t<!-- x -->\n" +
                            std::string(12000, 'z') + "\nno final line end";
  write_text_file(file("plain.txt"), plain);
  ProcResult s = tool({"scramble", file("plain.txt"), file("stored.txt")});
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.out + s.err, "");  // silent on success
  // Compares with the library's own function, so the tool and code that links the library agree on
  // the stored form; the round trip alone would also pass if both commands did nothing.
  EXPECT_EQ(read_text_file(file("stored.txt")), tts_scramble_text(plain));
  ProcResult u = tool({"unscramble", file("stored.txt"), file("back.txt")});
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.out + u.err, "");
  EXPECT_EQ(read_text_file(file("back.txt")), plain);
}

TEST_F(LangpackToolTest, FaultsGoToStderr) {
  ProcResult missing = tool({"scramble", file("none.txt"), file("out.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
  EXPECT_FALSE(file_exists(file("out.txt")));

  write_text_file(file("in.txt"), "ok\n");
  // The input exists and only the output's parent directories are absent, so the failure can come
  // from nothing but writing.
  ProcResult unwritable = tool({"unscramble", file("in.txt"), file("no/such/dir/out.txt")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);

  // A byte the stored form would not give back is refused with its place.
  write_text_file(file("odd.txt"), "fine\n\x06 odd\n");
  ProcResult odd = tool({"scramble", file("odd.txt"), file("odd.out")});
  EXPECT_EQ(odd.status, 1);
  EXPECT_NE(odd.err.find(file("odd.txt") + ":2:1: byte 0x06 would read back as 0x0d"),
            std::string::npos)
      << odd.err;
  EXPECT_FALSE(file_exists(file("odd.out")));
}

TEST_F(LangpackToolTest, CheckCleanPack) {
  // The file has msg, DEFAULT, newmsg, but the listing expects newmsg, msg, DEFAULT. Rule numbers
  // follow the listing, so DEFAULT is rule 3 although it is second in the file.
  write_text_file(file("rules.txt"),
                  tts_scramble_text("<LANGUAGE>\nmsg <VAR_NUMBER_ES_M> : p_tiene.wav #1 "
                                    "p_mensaje.wav/p_mensajes.wav/1\nDEFAULT : sorry.wav\n"
                                    "newmsg <VAR_DATE|1> : new.wav #1\n"));
  write_text_file(file("contents.txt"), tts_scramble_text("<LANGUAGE>\nsorry.wav:Sorry\n"));
  ProcResult r = tool({"check", file("rules.txt"), file("contents.txt")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "language 1: 3 rules in selection order\n"
            "    1  newmsg  <VAR_DATE|1>\n"
            "       : new.wav #1\n"
            "    2  msg     <VAR_NUMBER_ES_M>\n"
            "       : p_tiene.wav #1 {p_mensaje.wav | p_mensajes.wav : #1}\n"
            "    3  DEFAULT   [DEFAULT]\n"
            "       : sorry.wav\n"
            "DEFAULT: rule 3\n"
            "contents: 1 entry\n");
  ProcResult quiet = tool({"check", "--quiet", file("rules.txt")});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out + quiet.err, "");
}

TEST_F(LangpackToolTest, CheckReportsEveryRejectedLine) {
  write_text_file(file("rules.txt"),
                  "<LANGUAGE>\nok : a.wav\nbroken\n" + std::string(1100, 'x') + "\n"
                  "x <VAR_DATE|0> : a.wav/b.wav/\n");
  ProcResult r = tool({"check", "--plain", file("rules.txt")});
  EXPECT_EQ(r.status, 1);
  const std::string f = file("rules.txt");
  EXPECT_EQ(r.err, f + ":3: Separator symbol : is missing in rule [broken]\n" +
                       f + ":3: ERROR !! rule [broken] is not applyed.\n" +
                       f + ":4: WARNING !! rule description too long. Check .ini file\n" +
                       f + ":5: ERROR !! Wrong dependence definition [x <VAR_DATE|0> : a.wav/b.wav/]\n" +
                       f + ":5: ERROR !! rule [x <VAR_DATE|0> : a.wav/b.wav/] is not applyed.\n");
  // Rejected lines don't stop the listing: the one good rule is still shown, while the status is
  // 1.
  EXPECT_NE(r.out.find("language 1: 1 rule in selection order\n"), std::string::npos);
  EXPECT_NE(r.out.find("DEFAULT: none"), std::string::npos);
  // The stored form is the default: a plain file read as stored is nonsense.
  ProcResult stored = tool({"check", file("rules.txt")});
  EXPECT_EQ(stored.status, 1);
  EXPECT_NE(stored.err.find(f + ": no \"<LANGUAGE\" section header: nothing is loaded"),
            std::string::npos) << stored.err;
  EXPECT_EQ(stored.out, "");
}

// A count group written without its slot number is rejected as quorva-pack(5) says, although
// the system reads it (as its first recording, whatever the count).
TEST_F(LangpackToolTest, CheckRejectsACountGroupWithoutItsSlotNumber) {
  write_text_file(file("rules.txt"),
                  "<LANGUAGE>\nPERDIDAS <VAR_NUMBER_ES_F> : p_tiene.wav #1 p_a.wav/p_b.wav\n");
  // The quiet option drops the listing, not the complaints, so stderr still carries the fault.
  ProcResult r = tool({"check", "--plain", "--quiet", file("rules.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, file("rules.txt") +
                       ":2: count group without its slot number [p_a.wav/p_b.wav]: it is read as "
                       "one recording, its first, whatever the count\n");
  // Differs from the first rule only by the closing /1, which ties the group to slot #1, so the
  // slot number alone decides between status 1 and 0.
  write_text_file(file("rules.txt"),
                  "<LANGUAGE>\nPERDIDAS <VAR_NUMBER_ES_F> : p_tiene.wav #1 p_a.wav/p_b.wav/1\n");
  r = tool({"check", "--plain", "--quiet", file("rules.txt")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST_F(LangpackToolTest, CheckOptions) {
  write_text_file(file("rules.txt"), "<LANGUAGE>\nfirst : a.wav\n<LANGUAGE>\nsecond : b.wav\n");
  // The option comes after the file here and before it in the next run; both orders are accepted.
  ProcResult two = tool({"check", "--plain", file("rules.txt"), "--id", "4"});
  EXPECT_EQ(two.status, 0);
  EXPECT_NE(two.out.find("language 4: 1 rule in selection order (first of 2 sections"),
            std::string::npos) << two.out;
  EXPECT_NE(two.out.find("first"), std::string::npos);
  ProcResult zero = tool({"check", "--plain", "--id", "0", file("rules.txt")});
  EXPECT_EQ(zero.status, 0);
  EXPECT_NE(zero.out.find("second"), std::string::npos);
  // Searches the whole output, so neither the first section's rule nor the "first of 2 sections"
  // note may appear for id 0.
  EXPECT_EQ(zero.out.find("first"), std::string::npos);
  // A minus sign is accepted as part of a whole number, so this is no usage error; it fails later
  // with status 1 because no language is identified for the section.
  ProcResult minus = tool({"check", "--plain", "--id", "-1", file("rules.txt")});
  EXPECT_EQ(minus.status, 1);
  EXPECT_EQ(minus.err, file("rules.txt") + ":1: ERROR !! Unable to identify language: <LANGUAGE>\n");

  // Rows differ in length, so the failure label is the last argument. The third row ends at the
  // option itself, with no value after it.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"check", file("rules.txt"), "--mode", "1"},
        {"check", file("rules.txt"), "--id", "x"},
        {"check", file("rules.txt"), "--id"},
        {"check", "a", "b", "c"},
        {"check", "--frobnicate", "a"}}) {
    ProcResult r = tool(bad);
    EXPECT_EQ(r.status, 2) << bad.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
  // With a contents file but mode 0 the contents are not read at all.
  ProcResult mode0 =
      tool({"check", "--plain", "--mode", "0", file("rules.txt"), file("missing.txt")});
  // missing.txt is never written in this test, so success depends on the file being left alone.
  EXPECT_EQ(mode0.status, 0);
}

}  // namespace
