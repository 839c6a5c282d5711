// The request handler on a small pack with a fake run: which requests start a run and with
// which arguments, and what the visitor gets back (page, JSON, redirect, refusals, budget).
#include "web/cgi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>

#include "audio/wav_writer.h"
#include "config/messages.h"
#include "config/status_channel.h"
#include "driver/run.h"
#include "explain/explain.h"
#include "explain/test_pack.h"
#include "langpack/scramble.h"
#include "tests/proc_util.h"
#include "web/copy_commands.h"
#include "web/page_name.h"
#include "web/web_limits.h"

namespace web {
namespace {

class CgiTest : public ::testing::Test {
 protected:
  CgiTest() {
    pack_.recording("p_tiene", 950);
    pack_.recording("T1", 550);
    pack_.recording("M2", 550);
    pack_.recording("silence300", 300);
    pack_.recording("p_hola", 950);
    pack_.write({"NIP <VAR_DIGITS|0> : p_tiene.wav #1", "SALDO <VAR_MONEY|0> : p_falta.wav #1",
                 "DEFAULT : p_hola.wav"},
                {"p_tiene.wav:Tiene", "p_hola.wav:Hola"});
    cfg_.tts = "/opt/q/quorva-tts";
    cfg_.config_dir = pack_.dir();
    cfg_.language_id = "1";
    cfg_.pages_url = "/pages/";
    cfg_.state_dir = pack_.file("logs");
    // The fake run writes a page and, unless told otherwise, the sound it names after it.
    services_.run = [this](const std::string& program, const TtsArguments& args) {
      program_ = program;
      args_ = args;
      ++runs_;
      if (status_ == 1) {
        TestPack::put(pack_.file("pages/" + args.page_name),
                      "<a href=\"/sounds/sound" + args.page_name.substr(6) + ".wav\"><img>");
        const std::string sound = pack_.file("sounds/" + tts_sound_name(args.page_name));
        if (sound_made_) TestPack::put(sound, "RIFF");
        else std::remove(sound.c_str());
      }
      return RunResult{
          status_, "2026/12/21 10:00:00 [WARN] WARNING !! Old type ANNOUNCE format.\n",
          status_machine_line(TTS_LL_WARN, MSG_OLD_ANNOUNCE, nullptr, MSG_OLD_ANNOUNCE)};
    };
    services_.page_name = [](std::string_view ext) { return make_page_name(0, 42, 0xabcdef, ext); };
    services_.take_run_slot = [this](const WebConfig&, std::string*) { return slot_free_; };
    services_.reserve_sound = [this](const WebConfig&, const std::string&,
                                     const std::optional<std::string>&, uint64_t bytes,
                                     int* retry_after, std::string* err) {
      reserved_ = bytes;
      *retry_after = 1234;
      *err = count_fault_;
      return sounds_room_ && count_fault_.empty();
    };
    services_.sound_written = [this](const WebConfig&, const std::string&,
                                     const std::string& page) {
      written_.push_back(page);
    };
    services_.nonce = [] { return std::string("n0nce"); };
  }

  // The browser asks for English unless a test says otherwise.
  CgiResponse post(const std::string& body, const std::string& accept = "",
                   const std::string& type = "application/x-www-form-urlencoded") {
    CgiRequest req;
    req.method = "POST";
    req.content_type = type;
    req.body = body;
    req.accept = accept;
    req.accept_language = accept_language_;
    req.site_url = "http://h:8/";
    return handle_request(req, &cfg_, "", services_);
  }
  CgiResponse get(const std::string& query, const std::string& method = "GET") {
    CgiRequest req;
    req.method = method;
    req.query = query;
    req.accept_language = accept_language_;
    return handle_request(req, &cfg_, "", services_);
  }
  static bool has(const CgiResponse& r, const std::string& text) {
    return r.body.find(text) != std::string::npos;
  }

  TestPack pack_;
  WebConfig cfg_;
  CgiServices services_;
  int status_ = 1;
  bool sound_made_ = true;
  bool slot_free_ = true;
  std::string slot_fault_;
  bool sounds_room_ = true;
  std::string count_fault_;
  uint64_t reserved_ = 0;
  std::vector<std::string> written_;
  int runs_ = 0;
  std::string accept_language_ = "en";
  std::string program_;
  // Empty until the first run, so a test must know that a run happened before it dereferences
  // this.
  std::optional<TtsArguments> args_;
};

TEST_F(CgiTest, GetOnlyFillsTheFormAndOffersEveryKeyword) {
  CgiResponse r = get("message=NIP+12&mode=2&type=vxml&lsn=en-uk");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(runs_, 0);
  EXPECT_TRUE(has(r, "value=\"NIP 12\"")) << r.body;
  EXPECT_TRUE(has(r, "value=\"2\" checked"));
  EXPECT_TRUE(has(r, "value=\"VXML\" checked"));
  EXPECT_TRUE(has(r, "<option value=\"en-uk\" selected>"));
  // Every rule but DEFAULT, with an example of its slots.
  EXPECT_TRUE(has(r, "<option value=\"NIP 5512345678\">NIP &lt;VAR_DIGITS|0&gt;</option>"));
  EXPECT_TRUE(has(r, "<option value=\"SALDO 1250.50\">"));
  EXPECT_FALSE(has(r, "<option value=\"DEFAULT"));
  EXPECT_TRUE(has(r, "href=\"?message=NIP%205512345678&amp;mode=2&amp;"));
  // Each keyword with the formats of its slots, and the table of formats.
  EXPECT_TRUE(has(r, "<span class=\"formats\">\xe2\x80\x94 money: digits with a decimal point"));
  EXPECT_TRUE(has(r, "<table id=\"formats\">"));
  EXPECT_TRUE(has(r, "<script nonce=\"n0nce\">"));
  EXPECT_FALSE(has(r, "id=\"answer-title\""));

  // Hostile values come back escaped; HEAD starts nothing either.
  r = get("message=%22%3E%3Cscript%3Ealert(1)%3C%2Fscript%3E");
  EXPECT_TRUE(has(r, "value=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""));
  EXPECT_FALSE(has(r, "<script>alert"));
  EXPECT_FALSE(has(r, "id=\"answer-title\""));
  EXPECT_EQ(get("message=NIP+12", "HEAD").status, 200);
  EXPECT_EQ(runs_, 0);
}

TEST_F(CgiTest, JsonPostRunsOnceAndAnswersWithWhatWasSaid) {
  CgiResponse r = post("message=NIP+12&mode=0&type=HTML&lsn=es-mx&action=speak", "application/json");
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.content_type, "application/json; charset=utf-8");
  ASSERT_EQ(runs_, 1);
  EXPECT_EQ(program_, "/opt/q/quorva-tts");
  EXPECT_EQ(args_->config_dir, pack_.dir());
  EXPECT_EQ(args_->language_id, "1");
  EXPECT_EQ(args_->message, "NIP 12");
  EXPECT_EQ(args_->page_name, "result19700101000000-42-0000000000abcdef.html");
  EXPECT_TRUE(has(r, "\"ok\":true"));
  EXPECT_TRUE(has(r, "\"rule\":\"NIP\""));
  EXPECT_TRUE(has(r, "{\"type\":\"\\u003cVAR_DIGITS|0\\u003e\",\"word\":\"12\"}"));
  EXPECT_TRUE(has(r, "\"prompt\":\"*SYSCOM*p_tiene.wav\",\"text\":\"Tiene\",\"seconds\":0.100000"));
  EXPECT_TRUE(has(r, "\"sound_url\":\"/sounds/sound19700101000000-42-0000000000abcdef.html.wav\""));
  EXPECT_TRUE(has(r, "\"page_url\":\"/pages/result19700101000000-42-0000000000abcdef.html\""));
  // The run's own logged lines, in plain words beside the raw text.
  EXPECT_TRUE(has(r, "\"plain\":\"The mailbox summary is read in its short form"));
  EXPECT_TRUE(has(r, "\\u003caudio id=\\\"player\\\" controls"));

  // format=json does the same without the header; VXML carries its document.
  r = post("message=NIP+12&type=VXML&format=json");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(args_->page_type, "VXML");
  EXPECT_TRUE(has(r, "\"vxml\":\"\\u003ca href="));
  EXPECT_EQ(runs_, 2);

  // A run that left its page but no sound: the answer links no sound and is not a success.
  sound_made_ = false;
  r = post("message=NIP+12&format=json");
  EXPECT_TRUE(has(r, "\"ok\":false")) << r.body;
  EXPECT_FALSE(has(r, "/sounds/sound")) << r.body;
  EXPECT_TRUE(has(r, "\"page_url\":\"/pages/")) << r.body;
}

// The process refuses an argument of more than RUN_MESSAGE_MAX bytes as given: a run gets the
// message as it was checked, so blanks around a valid one cannot push it past that.
TEST_F(CgiTest, ARunGetsTheMessageAsChecked) {
  const struct {
    std::string body;
    const char* message;
  } cases[] = {
      {"message=NIP+12" + std::string(496, '+'), "NIP 12"},
      {"message=" + std::string(300, '+') + "NIP%0912" + std::string(300, '+'), "NIP 12"},
  };
  for (const auto& c : cases) {
    CgiResponse r = post(c.body, "application/json");
    EXPECT_EQ(r.status, 200) << r.body;
    ASSERT_TRUE(args_);
    EXPECT_EQ(args_->message, c.message);
    EXPECT_LE(args_->message.size(), RUN_MESSAGE_MAX);
  }
}

TEST_F(CgiTest, WithoutScriptPostsRedirectToTheConsolesPageOfTheRunOrToTheCheckedForm) {
  CgiResponse r = post("message=NIP+12&mode=0&type=HTML&lsn=es-mx");
  ASSERT_EQ(r.status, 303) << r.body;
  const std::string page = "result19700101000000-42-0000000000abcdef.html";
  EXPECT_EQ(r.location,
            "./?message=NIP%2012&mode=0&type=HTML&lsn=es-mx&lang=en&action=spoken&result=" + page);
  // The landing explains the message and links the run's page and sound; it runs nothing.
  r = get(r.location.substr(3));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(runs_, 1);
  EXPECT_TRUE(has(r, "What was said"));
  EXPECT_TRUE(has(r, "<a id=\"result-page\" href=\"/pages/" + page + "\">")) << r.body;
  EXPECT_TRUE(has(r, "src=\"/sounds/sound19700101000000-42-0000000000abcdef.html.wav\""));
  // A page that is gone, or a name that is no page's, shows no run.
  r = get("message=NIP+12&action=spoken&result=result19700101000000-42-0000000000abcdee.html");
  EXPECT_TRUE(has(r, "no longer on the server"));
  r = get("message=NIP+12&action=spoken&result=..%2Fx.html");
  EXPECT_FALSE(has(r, "id=\"answer-title\""));

  r = post("message=NIP+12&action=check&lsn=en-uk");
  ASSERT_EQ(r.status, 303);
  EXPECT_EQ(r.location, "./?message=NIP%2012&mode=0&type=HTML&lsn=en-uk&lang=en&action=check");
  r = get(r.location.substr(3));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(runs_, 1);  // the check ran nothing
  EXPECT_TRUE(has(r, "value=\"NIP 12\""));
  EXPECT_TRUE(has(r, "What will be said"));
  EXPECT_TRUE(has(r, ">Tiene</td>"));
}

TEST_F(CgiTest, DefaultAndMissingRecordingsAreWarnings) {
  CgiResponse r = post("message=saldo+12&action=check", "application/json");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(runs_, 0);  // a check runs nothing
  EXPECT_TRUE(has(r, "\"default_rule\":true"));
  EXPECT_TRUE(has(r, "No rule took the message"));
  // The keyword as it is written, offered with the message that uses it.
  EXPECT_TRUE(has(r, "\"suggestions\":[{\"keyword\":\"SALDO\",\"message\":\"SALDO 12\"}]"));
  EXPECT_TRUE(has(r, "\"warnings\":[{\"kind\":\"default_rule\",\"word\":\"saldo\",\"pack\":\"es-mx\""));
  EXPECT_TRUE(has(r, "Did you mean SALDO?"));
  r = post("message=NIP+12+34&action=check", "application/json");
  EXPECT_TRUE(has(r, "\"ok\":true"));  // a sound will be made, but not of every word
  EXPECT_TRUE(has(r, "{\"kind\":\"unused_word\",\"word\":\"34\",\"pack\":\"es-mx\""));
  EXPECT_TRUE(has(r, "Warning: \\u003c/strong\\u003ethe announcement does not say everything"))
      << r.body;
  r = post("message=SALDO+12&action=check", "application/json");
  EXPECT_TRUE(has(r, "p_falta.wav\",\"text\":\"\",\"seconds\":0.000000,\"missing\":true"));
  EXPECT_TRUE(has(r, "The pack has no recording of the prompt \xe2\x80\x9cp_falta\xe2\x80\x9d"));
  EXPECT_TRUE(has(r, "{\"kind\":\"missing_recording\",\"prompt\":\"p_falta\""));
  // The whole sentence, and the commands that do the same.
  r = post("message=NIP+1&action=check", "application/json");
  EXPECT_TRUE(has(r, "\"sentence\":\"Tiene.\"")) << r.body;
  EXPECT_TRUE(has(r, "\"command\":\"quorva-tts " + pack_.dir() + " 1 'NIP 1' 0 es-mx result"));
  EXPECT_TRUE(has(r, "\"curl\":\"curl -H 'Accept: application/json' --data-urlencode "
                     "'message=NIP 1' --data-urlencode mode=0"));
  EXPECT_TRUE(has(r, "--data-urlencode action=check http://h:8/\""));
}

TEST_F(CgiTest, SpanishByDefaultEnglishOnRequest) {
  struct Case {
    const char* accept_language;
    const char* query;
    const char* html_lang;
    const char* says;
  } cases[] = {
      {"", "", "es", "Mensaje"},
      {"fr-FR,fr;q=0.9", "", "es", "Mensaje"},
      {"en-US,en;q=0.9,es;q=0.8", "", "en", "Message"},
      {"es-MX,en;q=0.5", "", "es", "Mensaje"},
      {"en", "lang=es", "es", "Mensaje"},
      {"es", "lang=en", "en", "Message"},
  };
  for (const Case& c : cases) {
    accept_language_ = c.accept_language;
    const CgiResponse r = get(c.query);
    EXPECT_TRUE(has(r, std::string("<html lang=\"") + c.html_lang + "\">")) << c.accept_language;
    EXPECT_TRUE(has(r, std::string(">") + c.says + "</label>")) << c.accept_language;
    EXPECT_TRUE(has(r, std::string("name=\"lang\" value=\"") + c.html_lang + "\""));
  }
  accept_language_ = "";
  CgiResponse r = post("message=", "application/json");
  EXPECT_TRUE(has(r, "\"label\":\"Mensaje\",\"text\":\"Escriba un mensaje")) << r.body;
  r = post("message=NIP+abc", "application/json");
  // A refusal says the format the rule expected.
  EXPECT_TRUE(has(r, "«abc» no es lo que espera la regla NIP. NIP espera dígitos: cifras, dichas "
                     "una por una, por ejemplo 5512345678.")) << r.body;
  r = post("message=NIP+12&mode=1&action=check", "application/json");
  EXPECT_TRUE(has(r, "Listo: \\u003c/strong\\u003etexto de")) << r.body;
}

TEST_F(CgiTest, EveryPackSideBySide) {
  cfg_.packs.push_back({"otra", pack_.dir(), "", ""});
  CgiResponse r = get("");
  EXPECT_TRUE(has(r, "value=\"otra\""));
  EXPECT_TRUE(has(r, "value=\"all\""));
  r = post("message=NIP+12&pack=all", "application/json");
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(runs_, 2);
  EXPECT_EQ(args_->language_id, "1");  // the configuration's id
  EXPECT_TRUE(has(r, "\"answers\":[{\"pack\":\"es-mx\""));
  EXPECT_TRUE(has(r, "},{\"pack\":\"otra\""));
  EXPECT_TRUE(has(r, "class=\\\"side-by-side\\\""));
  // One heading of the answer, one of each pack's part of it.
  EXPECT_TRUE(has(r, "aria-labelledby=\\\"answer-pack-title-2\\\""));
  size_t titles = 0;
  for (size_t at = r.body.find("id=\\\"answer-title\\\""); at != std::string::npos;
       at = r.body.find("id=\\\"answer-title\\\"", at + 1)) {
    ++titles;
  }
  EXPECT_EQ(titles, 1u);
  r = post("message=NIP+12&pack=otra", "application/json");
  EXPECT_EQ(runs_, 3);
  EXPECT_TRUE(has(r, "\"pack\":\"otra\""));
  r = post("message=NIP+12&pack=nada", "application/json");
  EXPECT_EQ(r.status, 422);
  EXPECT_TRUE(has(r, "\"field\":\"pack\""));
  EXPECT_EQ(runs_, 3);
}

TEST_F(CgiTest, RefusalsNameTheFieldKeepTheMessageAndStartNoRun) {
  // The overlong message is one character over WEB_MESSAGE_MAX, and the refusal reports its actual
  // length, 257.
  struct Case {
    std::string body;
    const char* field;
    const char* label;  // the field's label on the page
    const char* says;
  } cases[] = {
      {"message=", "message", "Message", "Type a message"},
      {"message=+%09+", "message", "Message", "Type a message"},
      {"message=" + std::string(WEB_MESSAGE_MAX + 1, 'x'), "message", "Message", "257 characters"},
      {"message=NIP+%2212", "message", "Message", "double quotes do not pair up"},
      {"message=NIP+12&mode=1e3", "mode", "How to speak", "whole number"},
      {"message=NIP+12&type=PDF", "type", "Result page", "HTML or VXML"},
  };
  for (const Case& c : cases) {
    CgiResponse r = post(c.body, "application/json");
    EXPECT_EQ(r.status, 422) << c.body;
    EXPECT_TRUE(has(r, std::string("\"field\":\"") + c.field + "\",\"label\":\"" + c.label + "\""))
        << r.body;
    EXPECT_TRUE(has(r, c.says)) << r.body;
    r = post(c.body);  // the page: the form again, the field marked, what was typed kept
    EXPECT_EQ(r.status, 422);
    EXPECT_TRUE(has(r, "<div id=\"error-summary\" role=\"alert\" tabindex=\"-1\">")) << c.body;
    EXPECT_TRUE(has(r, std::string("id=\"") + c.field + "-error\" class=\"error\">")) << r.body;
  }
  EXPECT_TRUE(has(post("message=NIP+%2212"), "value=\"NIP &quot;12\""));
  EXPECT_EQ(runs_, 0);
}

TEST_F(CgiTest, BudgetRefusalsAre503WithRetryAfter) {
  // A state directory that holds no slot is the server's fault, named; a broken slot beside a
  // free one only goes to the error log.
  services_.take_run_slot = [this](const WebConfig&, std::string* err) {
    *err = slot_fault_;
    return slot_free_;
  };
  slot_free_ = false;
  slot_fault_ = "run-slot-0: Is a directory";
  CgiResponse r = post("message=NIP+12", "application/json");
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.retry_after, 0);
  EXPECT_TRUE(has(r, "QUORVA_STATE_DIR) cannot hold its run slots: run-slot-0: Is a directory."))
      << r.body;
  slot_free_ = true;
  EXPECT_EQ(post("message=NIP+12", "application/json").status, 200);
  EXPECT_EQ(runs_, 1);
  runs_ = 0;
  slot_fault_ = "";
  slot_free_ = false;
  r = post("message=NIP+12", "application/json");
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.retry_after, 5);
  EXPECT_TRUE(has(r, "busy"));
  slot_free_ = true;
  sounds_room_ = false;
  slot_fault_ = "run-slot-0: Is a directory";  // beside the free slot: not the answer's fault
  r = post("message=NIP+12");
  slot_fault_ = "";
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.retry_after, 1234);  // the budget's own time
  EXPECT_TRUE(has(r, "Try again in 21 minutes."));
  EXPECT_TRUE(has(r, "value=\"NIP 12\""));
  EXPECT_NE(format_response(r, false).find("\r\nRetry-After: 1234\r\n"), std::string::npos);
  sounds_room_ = true;
  written_.clear();
  count_fault_ = "sounds-count-1: Is a directory";
  r = post("message=NIP+12", "application/json");
  EXPECT_EQ(r.status, 500);
  EXPECT_TRUE(has(r, "cannot hold its count of the sounds: sounds-count-1: Is a directory."));
  EXPECT_EQ(runs_, 0);
  EXPECT_TRUE(written_.empty());
  // A run reserves the sound the explanation foresees (58 header bytes and the samples of its
  // prompts) and reports what it wrote.
  count_fault_ = "";
  r = post("message=NIP+12", "application/json");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(reserved_, 58u + 1900u);
  EXPECT_EQ(written_, std::vector<std::string>{args_->page_name});
}

TEST_F(CgiTest, FailedRunsAndBadRequests) {
  status_ = 0;
  CgiResponse r = post("message=NIP+12", "application/json");
  EXPECT_EQ(r.status, 500);
  EXPECT_TRUE(has(r, "exit status 0"));
  status_ = -1;
  EXPECT_TRUE(has(post("message=NIP+12"), "could not be started, took too long"));

  CgiRequest req;
  req.method = "PUT";
  r = handle_request(req, &cfg_, "", services_);
  EXPECT_EQ(r.status, 405);
  EXPECT_EQ(r.allow, "GET, HEAD, POST");
  EXPECT_EQ(post("message=a", "", "text/plain").status, 415);
  // Asked for JSON, such an error is the answer's one error for the whole form.
  r = post("message=a", "application/json", "text/plain");
  EXPECT_EQ(r.content_type, "application/json; charset=utf-8");
  EXPECT_EQ(r.body, "{\"ok\":false,\"lang\":\"en\",\"errors\":[{\"field\":\"\",\"label\":\"\",\"text\":"
                    "\"Unsupported form encoding: Send the form as "
                    "application/x-www-form-urlencoded.\"}],\"warnings\":[]}");
  EXPECT_EQ(post("message=%zz").status, 400);
  req = {"POST", "", "application/x-www-form-urlencoded", "", true, "", "", ""};
  EXPECT_EQ(handle_request(req, &cfg_, "", services_).status, 413);
  req = {"POST", "", "application/x-www-form-urlencoded", "message=a", false, "", "", ""};
  r = handle_request(req, nullptr, "QUORVA_TTS", services_);
  EXPECT_EQ(r.status, 500);
  EXPECT_TRUE(has(r, "QUORVA_TTS"));
  req.method = "GET";  // the form itself needs no setting
  EXPECT_EQ(handle_request(req, nullptr, "QUORVA_TTS", services_).status, 200);
  EXPECT_EQ(runs_, 2);
}

// A form post that ends in a redirect explains only what decides its runs, and it and a JSON
// answer load their packs for the message alone; whatever the message, the mode, the format and
// the budget's and the run's outcomes, they answer as posts loaded and explained in full from
// the start do, byte for byte, and start and budget the same runs.
TEST_F(CgiTest, BriefAnswersAsPostsExplainedInFull) {
  cfg_.packs.push_back({"otra", pack_.dir(), "", ""});
  // The pack as well has lines the brief load passes over unjudged: faulty ones, one before the
  // section header, names inside others' names.
  TestPack::put(pack_.file("rules.lng"),
                tts_scramble_text("SALDO : p_hola.wav\n<LANGUAGE> es-mx\nNIPS : x\n"
                                  "NIP <VAR_DIGITS|0> : p_tiene.wav #1\nSALD <VAR_NOPE> : a.wav\n"
                                  "SALDO <VAR_MONEY|0> : p_falta.wav #1\n<VAR_DIGITS|0> : a.wav\n"
                                  "ALD <VAR_DIGITS|0> : T1.wav #1\nDEFAULT : p_hola.wav\n"));
  const char* words[] = {"NIP", "SALDO", "saldo", "nip", "DEFAULT", "12", "1250.50", "abc",
                         "\"x\"", "NIPS", "SALD", "+", "0", "12/25/2026"};
  const char* modes[] = {"0", "1", "2"};
  const char* packs[] = {"", "otra", "all"};
  std::mt19937 random(30);
  const auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
  struct Outcome {
    CgiResponse r;
    int runs;
    uint64_t reserved;
    std::vector<std::string> written;
    std::optional<TtsArguments> args;
  };
  for (int round = 0; round < 300; ++round) {
    std::string message;
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
      message += (message.empty() ? "" : "+") + std::string(pick(words));
    }
    const std::string body = "message=" + message + "&mode=" + pick(modes) + "&pack=" +
                             pick(packs) + (random() % 4 == 0 ? "&action=check" : "") +
                             (random() % 2 ? "&type=VXML" : "") +
                             (random() % 5 == 0 ? "&format=json" : "");
    const char* accept = random() % 3 == 0 ? "application/json" : "";
    const int status = static_cast<int>(random() % 5) == 0 ? static_cast<int>(random() % 2) - 1 : 1;
    const bool slot = random() % 8 != 0, room = random() % 8 != 0;
    const bool fault = random() % 16 == 0;
    Outcome seen[2];
    for (int full = 0; full < 2; ++full) {
      status_ = status;
      slot_free_ = slot;
      sounds_room_ = room;
      count_fault_ = fault ? "sounds-count-1: Is a directory" : "";
      runs_ = 0;
      reserved_ = 0;
      written_.clear();
      args_.reset();
      services_.brief_answers = full == 0;
      CgiResponse r = post(body, accept);
      seen[full] = {r, runs_, reserved_, written_, args_};
    }
    const Outcome& b = seen[0];
    const Outcome& f = seen[1];
    EXPECT_EQ(b.r.status, f.r.status) << body;
    EXPECT_EQ(b.r.location, f.r.location) << body;
    EXPECT_EQ(b.r.retry_after, f.r.retry_after) << body;
    EXPECT_EQ(b.r.content_type, f.r.content_type) << body;
    EXPECT_TRUE(b.r.body == f.r.body) << body;
    EXPECT_EQ(b.runs, f.runs) << body;
    EXPECT_EQ(b.reserved, f.reserved) << body;
    EXPECT_EQ(b.written, f.written) << body;
    EXPECT_EQ(b.args.has_value(), f.args.has_value()) << body;
    if (b.args && f.args) {
      EXPECT_EQ(command_line(*b.args), command_line(*f.args)) << body;
    }
  }
}

// The duration an answer shows and the room its budget reserves are the size of the WAV that
// quorva-tts itself writes, in every mode, for the default pack and for a pack whose contents
// describe recordings with the names of other recordings (which a run outside mode 1, reading
// no contents, never loads).
TEST_F(CgiTest, TheAnswersSoundIsTheRunsInEveryMode) {
  pack_.recording("T2", 730);
  pack_.recording("M1", 610);
  pack_.write({"NIP <VAR_DIGITS|0> : p_tiene.wav #1", "HOLA : p_hola.wav p_tiene.wav",
               "DEFAULT : p_hola.wav"},
              {"p_tiene.wav:T1", "p_hola.wav:*SYSCOM*M2.wav", "T2.wav:M1"});
  // The default pack, built from its sources, with this site's directories.
  TestPack site;
  const std::string built = site.file("pack");
  const ProcResult b = run_process(
      {quorva_host_langpack_path(), "build", quorva_source_dir() + "/packs/es-mx", built});
  ASSERT_EQ(b.status, 0) << b.err;
  std::filesystem::copy_file(built + "/rules", site.file("rules"));
  std::filesystem::copy_file(built + "/contents", site.file("contents"));
  TestPack::put(site.file("tts_quorva.cfg"),
                "id=1\ncode=es-mx\nversion=1.0\nrules=rules\ncontents=contents\n"
                "vocabulary=es-mx-2\nlpdat=" + built + "\nwwwroot=" + site.file("") +
                    "\nlpsounds=" + site.file("sounds") + "\nres_dir=" + site.file("pages") +
                    "\nlog_dir=" + site.file("logs") + "\nlog_level=2\nhold=60\nhold_log=5\n");
  services_.run = [this](const std::string&, const TtsArguments& args) {
    args_ = args;
    return run_tts(quorva_tts_path(), args, 30);
  };
  std::mt19937 random(3);
  const auto digits = [&](int n) {
    std::string d;
    while (n-- > 0) d += static_cast<char>('0' + random() % 10);
    return d;
  };
  for (int round = 0; round < 60; ++round) {
    const bool fixture = round % 3 == 0;
    const TestPack& pack = fixture ? pack_ : site;
    cfg_.config_dir = pack.dir();
    std::string message;
    if (fixture) {
      const std::string m[] = {"NIP " + digits(1 + random() % 3), "HOLA", "nada"};
      message = m[random() % std::size(m)];
    } else {
      const int fresh = static_cast<int>(random() % 4);  // the urgent ones are among them
      const std::string m[] = {
          "MENSAJES " + std::to_string(fresh) + "|" + std::to_string(random() % (fresh + 1)) + "|" +
              std::to_string(random() % 4),
          "SALDO " + digits(1 + random() % 5) + "." + digits(2),
          "NIP " + digits(1 + random() % 6),
          "CITA " + std::to_string(1 + random() % 12) + "/" + std::to_string(1 + random() % 28) +
              "/20" + digits(2),
          "PERDIDAS " + digits(1 + random() % 3),
          "MINUTOS " + digits(1 + random() % 3),
          "HORA " + std::to_string(random() % 24) + ":" + std::to_string(random() % 6) + digits(1),
          "LLAMADA " + digits(7) + " %22Ana Lu%22",
          "hola"};
      message = m[random() % std::size(m)];
    }
    const std::string mode = std::to_string(random() % 3);
    const bool json = random() % 2 == 0;
    std::string body = "message=" + message + "&mode=" + mode + "&type=HTML&lsn=es-mx";
    for (char& c : body) c = c == ' ' ? '+' : c;
    std::filesystem::remove(
        pack.file("sounds/" + tts_sound_name(services_.page_name("html"))));
    reserved_ = 0;
    args_.reset();
    const CgiResponse r = post(body, json ? "application/json" : "");
    ASSERT_TRUE(args_) << body << " " << r.status << r.location;
    ASSERT_EQ(r.status, json ? 200 : 303) << body << r.body;
    const std::string wav = pack.file("sounds/" + tts_sound_name(args_->page_name));
    ASSERT_TRUE(std::filesystem::exists(wav)) << body;
    const uint64_t size = std::filesystem::file_size(wav);
    EXPECT_EQ(reserved_, size) << body;
    char seconds[32];
    const double s = static_cast<double>(size - WAV_HEADER_SIZE) / 8000.0;
    if (json) {
      std::snprintf(seconds, sizeof seconds, "],\"seconds\":%.6f,", s);
    } else {
      // The page the visitor lands on shows the run's duration.
      const CgiResponse landing = get(r.location.substr(r.location.find('?') + 1));
      std::snprintf(seconds, sizeof seconds, "%.2f s", s);
      EXPECT_TRUE(has(landing, seconds)) << body << " " << seconds;
      continue;
    }
    EXPECT_TRUE(has(r, seconds)) << body << " " << seconds;
  }
}

TEST(CgiFormat, HeadersAndHead) {
  CgiResponse r;
  r.status = 303;
  r.location = "./?x=1";
  r.nonce = "abc";
  r.body = "body";
  const std::string out = format_response(r, false);
  EXPECT_EQ(out.rfind("Status: 303 See Other\r\nLocation: ./?x=1\r\n", 0), 0u) << out;
  EXPECT_NE(out.find("script-src 'nonce-abc'; style-src 'nonce-abc'"), std::string::npos);
  EXPECT_NE(out.find("frame-ancestors 'none'"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 8), "\r\n\r\nbody");
  EXPECT_EQ(format_response(r, true).find("body"), std::string::npos);

  CgiResponse busy;
  busy.status = 503;
  busy.allow = "GET";
  busy.retry_after = 7;
  EXPECT_EQ(format_response(busy, false),
            "Status: 503 Service Unavailable\r\nAllow: GET\r\nRetry-After: 7\r\n"
            "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
            "X-Content-Type-Options: nosniff\r\nReferrer-Policy: same-origin\r\n"
            "Content-Security-Policy: default-src 'none'; script-src 'none'; style-src 'none'; "
            "img-src 'self' data:; media-src 'self' http: https:; connect-src 'self'; "
            "form-action 'self'; base-uri 'none'; frame-ancestors 'none'\r\n\r\n");
}

TEST(PageName, FormAndRandom) {
  const std::string page = make_page_name(1798156800, 1234, 0x1f, "html");  // 2026-12-25 UTC
  EXPECT_EQ(page, "result20261225000000-1234-000000000000001f.html");
  EXPECT_TRUE(is_page_name(page));
  // The time as the C library's UTC calendar gives it, over the years a run may see.
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    const std::time_t t = static_cast<std::time_t>(random() % 253402300800ull);  // to 9999
    std::tm tm{};
    ASSERT_NE(gmtime_r(&t, &tm), nullptr);
    char want[64];
    std::snprintf(want, sizeof want, "result%04d%02d%02d%02d%02d%02d-", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    ASSERT_EQ(make_page_name(t, 7, 0, "vxml"), std::string(want) + "7-0000000000000000.vxml") << t;
  }
  for (const char* bad : {"result20261225000000-1234-000000000000001f.htm",
                          "result20261225000000--000000000000001f.html",
                          "result2026122500000-1-000000000000001f.html",
                          "result20261225000000-1-000000000000001F.html",
                          "../result20261225000000-1-000000000000001f.html",
                          "result20261225000000-1-000000000000001f.html/x", ""}) {
    EXPECT_FALSE(is_page_name(bad)) << bad;
  }
  uint64_t a = 0, b = 0;
  ASSERT_TRUE(random_u64(&a));
  ASSERT_TRUE(random_u64(&b));
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace web
