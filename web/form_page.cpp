// The page's HTML, its style (contrast of at least 4.5:1, readable from 320 px wide) and its
// script (submitting with fetch, the answer shown in place, a live character count).
#include "web/form_page.h"

#include "driver/html_escape.h"
#include "lang_es_mx/vocabulary.h"
#include "web/url_encode.h"
#include "web/web_limits.h"

namespace web {
namespace {

// Renders the front end's HTML as one string, appended in document order. form_page writes the
// refusal summary, the form, the answer section, the keyword list and last the script; error_page
// shares only the head. Texts from the view go through esc, except answer_html, which is inserted
// as ready markup. The script finds its elements by the ids and field names written here, so
// markup and script have to change together.
std::string esc(std::string_view s) { return tts_html_escape(s); }

// Ends inside an open head element: form_page and error_page each add their own title and close
// it. The empty data: icon keeps browsers from asking the server for a favicon.
constexpr const char* kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<link rel=\"icon\" href=\"data:,\">\n";

// Colours: text #1a1a1a on white, links #0b57d0, errors #a4161a, warnings #7a4b00 on #fff4e0,
// success #1e6b30: every pair is above 4.5:1.
constexpr const char* kStyle =
    "body{font-family:system-ui,sans-serif;line-height:1.45;max-width:52em;margin:0 auto;"
    "padding:1em;color:#1a1a1a;background:#fff}\n"
    "a{color:#0b57d0}a:focus,button:focus,input:focus,select:focus,[tabindex]:focus{"
    "outline:3px solid #0b57d0;outline-offset:2px}\n"
    "h1{font-size:1.6em;margin:.2em 0}h2{font-size:1.3em;margin-top:1.4em}h3{font-size:1.05em;"
    "margin:1.2em 0 .3em}\n"
    ".field{margin:1em 0}label,legend{font-weight:600}\n"
    "fieldset{border:1px solid #767676;border-radius:6px;margin:1em 0;padding:.5em .8em}\n"
    "fieldset label{font-weight:normal;display:block;padding:.35em 0}\n"
    "input[type=text],select{font-size:1.05em;padding:.45em;width:100%;box-sizing:border-box;"
    "border:1px solid #767676;border-radius:4px;background:#fff;color:#1a1a1a}\n"
    "input[type=radio]{width:1.1em;height:1.1em;vertical-align:-.15em;margin-right:.4em}\n"
    ".hint{color:#4a4a4a;margin:.2em 0 .4em;font-size:.95em}\n"
    ".error{color:#a4161a;font-weight:600;margin:.3em 0}\n"
    "[aria-invalid=true]{border:2px solid #a4161a!important}\n"
    ".buttons{display:flex;flex-wrap:wrap;gap:.6em;margin-top:1em}\n"
    "button{font-size:1.05em;padding:.55em 1.4em;border-radius:6px;border:2px solid #0b57d0;"
    "background:#0b57d0;color:#fff;cursor:pointer}\n"
    "button.secondary{background:#fff;color:#0b57d0}button[disabled]{opacity:.7}\n"
    "#error-summary{border:3px solid #a4161a;padding:.5em 1em;margin:1em 0;border-radius:6px}\n"
    "#error-summary h2{margin:.2em 0;font-size:1.1em;color:#a4161a}\n"
    ".status{padding:.6em .8em;border-radius:6px;border-left:6px solid}\n"
    ".status.ok{border-color:#1e6b30;background:#eef7ef}.status.warn{border-color:#7a4b00;"
    "background:#fff4e0;color:#5c3900}.status.bad{border-color:#a4161a;background:#fdeeee;"
    "color:#7d1013}\n"
    "li.warn strong{color:#7a4b00}li.bad strong{color:#a4161a}\n"
    "audio{width:100%;margin:.5em 0}.links a{display:inline-block;margin:.2em 1em .2em 0}\n"
    "table{border-collapse:collapse;width:100%;font-size:.95em}th,td{text-align:left;"
    "padding:.3em .5em;border-bottom:1px solid #d0d0d0;vertical-align:top}\n"
    "tr.missing td{background:#fdeeee;color:#7d1013}\n"
    ".scroll{overflow-x:auto}code{background:#f1f1f1;padding:0 .2em;border-radius:3px;"
    "word-break:break-all}\n"
    "code.raw{font-size:.85em;color:#4a4a4a}\n"
    "pre{background:#f6f6f6;border:1px solid #d0d0d0;padding:.6em;overflow-x:auto;"
    "white-space:pre-wrap;word-break:break-all}\n"
    "#keyword-list{columns:2 16em;padding-left:1.2em}#keyword-list li{margin:.25em 0}\n"
    ".count{font-variant-numeric:tabular-nums}\n";

// Submits the form with fetch and shows the JSON answer's section in place; without a script
// the form posts and the server redirects to this page with the answer.
constexpr const char* kScript = R"JS(
(function () {
  var form = document.getElementById('speak-form');
  var message = document.getElementById('message');
  var count = document.getElementById('message-count');
  var answer = document.getElementById('answer');
  var limit = parseInt(message.getAttribute('data-limit'), 10);
  var encoder = new TextEncoder();
  function bytes(s) { return encoder.encode(s.trim()).length; }
  function updateCount() {
    var n = bytes(message.value);
    count.textContent = n + ' of ' + limit;
    count.parentNode.classList.toggle('error', n > limit);
  }
  message.addEventListener('input', updateCount);
  updateCount();
  function fieldError(field, text) {
    var input = document.getElementById(field) || document.querySelector('[name="' + field + '"]');
    var box = document.getElementById(field + '-error');
    if (box) { box.textContent = text; box.hidden = !text; }
    if (input) { if (text) input.setAttribute('aria-invalid', 'true'); else input.removeAttribute('aria-invalid'); }
  }
  function showErrors(errors) {
    var summary = document.getElementById('error-summary');
    var list = summary.querySelector('ul');
    list.textContent = '';
    ['message', 'mode', 'type', 'lsn'].forEach(function (f) { fieldError(f, ''); });
    errors.forEach(function (e) {
      var li = document.createElement('li');
      var a = document.createElement('a');
      a.href = '#' + (e.field || 'message');
      a.textContent = (e.label ? e.label + ': ' : '') + e.text;
      li.appendChild(a);
      list.appendChild(li);
      if (e.field) fieldError(e.field, e.text);
    });
    summary.hidden = errors.length === 0;
    if (errors.length) summary.focus();
  }
  form.addEventListener('submit', function (ev) {
    ev.preventDefault();
    var submitter = ev.submitter || document.getElementById('speak');
    var data = new URLSearchParams(new FormData(form));
    data.set('action', submitter.value || 'speak');
    data.set('format', 'json');
    var buttons = form.querySelectorAll('button');
    buttons.forEach(function (b) { b.disabled = true; });
    answer.setAttribute('aria-busy', 'true');
    var status = document.getElementById('busy');
    status.textContent = submitter.value === 'check' ? 'Checking\u2026' : 'Speaking\u2026';
    // The address keeps what was typed, so that Back and refresh find it again.
    var keep = new URLSearchParams(data);
    keep.delete('format'); keep.delete('action');
    history.replaceState(null, '', '?' + keep.toString());
    // The buttons are named "action", which hides the form's own action property.
    fetch(new URL(form.getAttribute('action'), location.href), {
      method: 'POST', body: data,
      headers: { 'Accept': 'application/json', 'Content-Type': 'application/x-www-form-urlencoded' }
    }).then(function (r) {
      return r.text().then(function (t) {
        try { return JSON.parse(t); } catch (e) {
          // The web server's own refusals (too many requests) are short plain text.
          var said = t.length < 300 ? t.trim() : '';
          return { errors: [{ field: '', label: '', text: said || 'The server answered ' + r.status + ' without an answer.' }] };
        }
      });
    }).then(function (j) {
      showErrors(j.errors || []);
      // An answer replaces the last one; a refusal of the form itself leaves none shown.
      answer.innerHTML = j.html || '';
      answer.hidden = !j.html;
      if (j.html && !(j.errors || []).length) answer.focus();
      status.textContent = '';
    }).catch(function (e) {
      showErrors([{ field: '', label: '', text: 'The server could not be reached (' + e.message + ').' }]);
      status.textContent = '';
    }).finally(function () {
      buttons.forEach(function (b) { b.disabled = false; });
      answer.removeAttribute('aria-busy');
    });
  });
})();
)JS";

// Gives the first refusal of the field, or null; further ones for the same field show only in the
// summary. The pointer goes into v.errors, so it lasts only while the view is unchanged.
const FieldError* error_of(const FormView& v, const char* field) {
  for (const FieldError& e : v.errors) {
    if (e.field == field) return &e;
  }
  return nullptr;
}

// The error line of a field (always there, hidden when empty, so the script can fill it).
std::string error_line(const FormView& v, const char* field) {
  const FieldError* e = error_of(v, field);
  // The id has to be the field name plus "-error": the aria-describedby attributes and the
  // script's fieldError both find the line that way. The script also clears "hidden" when it puts
  // text in.
  return std::string("<p id=\"") + field + "-error\" class=\"error\"" + (e ? "" : " hidden") + ">" +
         (e ? esc(e->text) : "") + "</p>\n";
}

// Starts with a space so that it can follow a closing quote directly. The script sets and removes
// the same attribute, which also draws the red border.
std::string invalid(const FormView& v, const char* field) {
  return error_of(v, field) ? " aria-invalid=\"true\"" : "";
}

// Only value and label are escaped; name and id go in as they are, so callers must pass plain
// identifiers.
std::string radio(const char* name, const char* id, const std::string& value,
                  const std::string& label, bool checked) {
  return std::string("<label for=\"") + id + "\"><input type=\"radio\" id=\"" + id + "\" name=\"" +
         name + "\" value=\"" + esc(value) + "\"" + (checked ? " checked" : "") + "> " +
         esc(label) + "</label>\n";
}

}  // namespace

// An unknown name gets "" just as an empty one does, and form_page then shows the error text
// without a label before it.
const char* field_label(const std::string& field) {
  if (field == FIELD_MESSAGE) return "Message";
  if (field == FIELD_MODE) return "How to speak";
  if (field == FIELD_TYPE) return "Result page";
  if (field == FIELD_LSN) return "Currency locale";
  return "";
}

std::string form_page(const FormView& v) {
  // Carries its own leading space and goes on both the style and the script element. Under a
  // policy that admits inline code by nonce, the browser ignores either one if the value does not
  // match the header's.
  const std::string nonce = v.nonce.empty() ? "" : " nonce=\"" + esc(v.nonce) + "\"";
  std::string p = kHead;
  p += "<title>Quorva TTS: try an announcement</title>\n";
  p += "<style" + nonce + ">\n" + kStyle + "</style>\n</head>\n<body>\n";
  p += "<header><h1>Quorva TTS</h1>\n<p>Type an announcement for the Mexican Spanish pack, "
       "check what will be said, and hear it.</p></header>\n<main>\n";

  // The summary of refusals, linked to their fields.
  p += std::string("<div id=\"error-summary\" role=\"alert\" tabindex=\"-1\"") +
       (v.errors.empty() ? " hidden" : "") + ">\n<h2>Please correct the form</h2>\n<ul>\n";
  // Mirrors showErrors in the script. A refusal "Too long" of the message field reads "Message:
  // Too long"; one with an empty field name reads "Too long" alone and links to the message field,
  // the default target.
  for (const FieldError& e : v.errors) {
    const std::string label = field_label(e.field);
    p += "<li><a href=\"#" + esc(e.field.empty() ? std::string(FIELD_MESSAGE) : e.field) + "\">" +
         esc(label.empty() ? e.text : label + ": " + e.text) + "</a></li>\n";
  }
  p += "</ul>\n</div>\n";

  p += "<form id=\"speak-form\" method=\"post\" action=\"./\" accept-charset=\"UTF-8\">\n";
  // Message.
  p += "<div class=\"field\">\n<label for=\"message\">Message</label>\n";
  // "0 of" is a placeholder that updateCount replaces as soon as the script runs. The script
  // counts UTF-8 bytes after trimming, not letters, hence the remark on accents: "año" has three
  // letters and counts as four.
  p += "<p id=\"message-hint\" class=\"hint\">A keyword in capitals, then its values, such as "
       "<code>MENSAJES 2|1|3</code>. Suggestions appear as you type; a part in double quotes "
       "is one value. <span class=\"count\"><span id=\"message-count\">0 of " +
       std::to_string(WEB_MESSAGE_MAX) + "</span> characters (\xc3\xb1 and accented letters "
       "count as two).</span></p>\n";
  // data-limit hands the limit to the script, which turns the count red beyond it. The browser's
  // own maxlength counts UTF-16 units, so it would let through accented text that is too long in
  // bytes.
  p += "<input type=\"text\" id=\"message\" name=\"" + std::string(FIELD_MESSAGE) + "\" value=\"" +
       esc(v.values.message) + "\" list=\"keywords\" data-limit=\"" +
       std::to_string(WEB_MESSAGE_MAX) +
       "\" aria-describedby=\"message-hint message-error\" autocomplete=\"on\" spellcheck=\"false\" "
       "autocapitalize=\"characters\"" + invalid(v, FIELD_MESSAGE) + ">\n";
  p += error_line(v, FIELD_MESSAGE);
  p += "<datalist id=\"keywords\">\n";
  for (const RuleExample& k : v.keywords) {
    p += "<option value=\"" + esc(k.message) + "\">" + esc(k.keyword) +
         (k.slots.empty() ? "" : " " + esc(k.slots)) + "</option>\n";
  }
  p += "</datalist>\n</div>\n";

  // Mode, in words; a mode of the caller's own that is none of these is kept as a choice.
  p += "<fieldset id=\"mode\"" + invalid(v, FIELD_MODE) +
       " aria-describedby=\"mode-error\">\n<legend>How to speak</legend>\n";
  bool known_mode = false;
  for (const ModeChoice& m : MODE_CHOICES) known_mode = known_mode || v.values.mode == m.value;
  for (const ModeChoice& m : MODE_CHOICES) {
    p += radio(FIELD_MODE, (std::string("mode-") + m.value).c_str(), m.value,
               std::string(m.label) + " (mode " + m.value + ")", v.values.mode == m.value);
  }
  if (!known_mode) {
    // Without this extra radio an unlisted mode would leave nothing checked, and the next post
    // would carry no mode at all. Mode "7" shows as "Mode 7", checked, and is posted back
    // unchanged.
    p += radio(FIELD_MODE, "mode-other", v.values.mode, "Mode " + v.values.mode, true);
  }
  p += error_line(v, FIELD_MODE) + "</fieldset>\n";

  // Page type.
  p += "<fieldset id=\"type\"" + invalid(v, FIELD_TYPE) +
       " aria-describedby=\"type-error\">\n<legend>Result page</legend>\n";
  // The comparison is exact, so "vxml" in small letters or an empty string falls to the HTML
  // choice. One of the two radios is thus checked whatever came in.
  const bool vxml = v.values.page_type == "VXML";
  p += radio(FIELD_TYPE, "type-html", "HTML", "HTML page with a play button, for a browser", !vxml);
  p += radio(FIELD_TYPE, "type-vxml", "VXML", "VoiceXML document, for a voice portal", vxml);
  p += error_line(v, FIELD_TYPE) + "</fieldset>\n";

  // Currency locale (the language system name).
  p += "<div class=\"field\">\n<label for=\"lsn\">Currency locale</label>\n"
       "<p id=\"lsn-hint\" class=\"hint\">Money read in a foreign currency (the DIVISA rule) "
       "names the currency of this locale; es-mx reads pesos.</p>\n";
  p += "<select id=\"lsn\" name=\"" + std::string(FIELD_LSN) +
       "\" aria-describedby=\"lsn-hint lsn-error\"" + invalid(v, FIELD_LSN) + ">\n";
  // es-mx, then the currency locales the money reader knows.
  std::vector<std::string> locales = {DEFAULT_LSN};
  // Appends the vocabulary's table as a pointer range, so its count constant has to match its
  // length.
  locales.insert(locales.end(), ES_MX_CURRENCY_LOCALES,
                 ES_MX_CURRENCY_LOCALES + ES_MX_CURRENCY_LOCALE_COUNT);
  bool known_lsn = false;
  for (const std::string& l : locales) known_lsn = known_lsn || l == v.values.lsn;
  // A locale outside the list joins it as the last option and is selected below. Otherwise the
  // browser would fall back to the first option, and the next post would silently change the
  // value.
  if (!known_lsn) locales.push_back(v.values.lsn);
  for (const std::string& l : locales) {
    p += "<option value=\"" + esc(l) + "\"" + (l == v.values.lsn ? " selected" : "") + ">" +
         esc(l) + (l == DEFAULT_LSN ? " (Mexican pesos)" : "") + "</option>\n";
  }
  p += "</select>\n" + error_line(v, FIELD_LSN) + "</div>\n";

  // Both buttons share one name, so the value of the one pressed tells which action is wanted.
  // Speak has to stay first: pressing Enter in the message box activates the form's first submit
  // button.
  p += "<div class=\"buttons\">\n<button type=\"submit\" id=\"speak\" name=\"" +
       std::string(FIELD_ACTION) + "\" value=\"speak\">Speak</button>\n"
       "<button type=\"submit\" id=\"check\" class=\"secondary\" name=\"" +
       std::string(FIELD_ACTION) + "\" value=\"check\">Check what will be said</button>\n"
       "<span id=\"busy\" role=\"status\"></span>\n</div>\n</form>\n";

  // answer_html is written without escaping, so whoever fills it must already have escaped any
  // outside text in it. The section is present, though hidden, even without an answer, because the
  // script fills and reveals this same element; tabindex -1 lets it take the focus.
  p += std::string("<section id=\"answer\" tabindex=\"-1\" aria-labelledby=\"answer-title\"") +
       (v.answer_html.empty() ? " hidden" : "") + ">\n" + v.answer_html + "</section>\n";

  p += "<section aria-labelledby=\"keywords-title\">\n<h2 id=\"keywords-title\">Keywords of the "
       "pack</h2>\n<p>Each fills the form with an example; change the values, then press "
       "Speak.</p>\n<ul id=\"keyword-list\">\n";
  for (const RuleExample& k : v.keywords) {
    // The order matters: url_encode fits the message into a query value, then esc fits the whole
    // query into the attribute. "MENSAJES 2|1|3" becomes MENSAJES%202%7C1%7C3, which form_decode
    // turns back into the same text. Unencoded, an "&" in a message would start another field.
    std::string query = std::string("?") + FIELD_MESSAGE + "=" + url_encode(k.message);
    p += "<li><a href=\"" + esc(query) + "\"><code>" + esc(k.message) + "</code></a></li>\n";
  }
  p += "</ul>\n</section>\n</main>\n";
  // The script looks up its elements as soon as it is parsed, so it has to come after them. Its
  // text is inserted raw: a closing script tag anywhere in kScript, even in a string or comment,
  // would end the element early.
  p += "<script" + nonce + ">" + kScript + "</script>\n</body>\n</html>\n";
  return p;
}

// Both arguments are escaped here, so callers pass plain text. The page has no style or script and
// therefore takes no nonce.
std::string error_page(std::string_view title, std::string_view text) {
  std::string p = kHead;
  p += "<title>" + esc(title) + "</title>\n</head>\n<body>\n<main>\n<h1>" + esc(title) + "</h1>\n";
  p += "<p id=\"reason\">" + esc(text) + "</p>\n";
  p += "<p><a href=\"./\">Back to the form</a></p>\n</main>\n</body>\n</html>\n";
  return p;
}

}  // namespace web
