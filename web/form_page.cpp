// The page's HTML, its style (contrast of at least 4.5:1, readable from 320 px wide) and its
// script (submitting with fetch, the answer shown in place, a live character count).
#include "web/form_page.h"

#include "driver/html_escape.h"
#include "lang_es_mx/vocabulary.h"
#include "web/url_encode.h"
#include "web/web_limits.h"

namespace web {
namespace {

// Shorthand for the escaping that text needs before it enters element content or a double-quoted
// attribute. Apply it once, to text alone: a string that already holds tags would be shown as
// source, and one escaped twice would show its character references.
std::string esc(std::string_view s) { return tts_html_escape(s); }

// Starts the document and leaves the head element open, so form_page and error_page can each add a
// title (and form_page its style) before closing it themselves.
std::string head(Lang lang) {
  // The charset comes before any page text, so the browser knows the encoding before it reads the
  // title. The empty data: icon keeps browsers from requesting a favicon from the server.
  return std::string("<!DOCTYPE html>\n<html lang=\"") + lang_code(lang) + "\">\n<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<link rel=\"icon\" href=\"data:,\">\n";
}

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
    "#keyword-list{padding-left:1.2em}#keyword-list li{margin:.35em 0}\n"
    ".formats{color:#4a4a4a}.count{font-variant-numeric:tabular-nums}\n"
    ".lang-switch{float:right;margin:.4em 0}details{margin:.4em 0}summary{cursor:pointer;"
    "padding:.35em 0;font-weight:600}\n"
    ".warnings{margin:.4em 0 .8em;padding-left:1.4em}.warnings li{margin:.25em 0;color:#5c3900}\n"
    ".suggestion{margin:.4em 0}.suggestion p{margin:.2em 0;font-weight:600}\n"
    ".sentence{font-size:1.1em;padding:.5em .8em;background:#f6f6f6;border-radius:6px}\n"
    ".side-by-side{display:flex;flex-wrap:wrap;gap:1.2em}.side-by-side>div{flex:1 1 20em;"
    "min-width:0}\n";

// Submits the form with fetch and shows the JSON answer's section in place; without a script
// the form posts and the server redirects to this page with the answer. The texts it shows
// come from the form's data- attributes, in the page's language.
constexpr const char* kScript = R"JS(
(function () {
  var form = document.getElementById('speak-form');
  var message = document.getElementById('message');
  var count = document.getElementById('message-count');
  var answer = document.getElementById('answer');
  var limit = parseInt(message.getAttribute('data-limit'), 10);
  var encoder = new TextEncoder();
  function text(name, a) { return (form.getAttribute('data-' + name) || '').replace('{1}', a).replace('{2}', limit); }
  function bytes(s) { return encoder.encode(s.trim()).length; }
  function updateCount() {
    var n = bytes(message.value);
    count.textContent = text('count', n);
    count.parentNode.classList.toggle('error', n > limit);
  }
  message.addEventListener('input', updateCount);
  updateCount();
  // A suggested keyword fills the message in place.
  document.addEventListener('click', function (ev) {
    var b = ev.target.closest && ev.target.closest('button.suggest');
    if (!b) return;
    ev.preventDefault();
    message.value = b.getAttribute('data-message');
    updateCount();
    message.focus();
  });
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
    ['message', 'mode', 'type', 'lsn', 'pack'].forEach(function (f) { fieldError(f, ''); });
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
    status.textContent = text(submitter.value === 'check' ? 'busy-check' : 'busy-speak');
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
          return { errors: [{ field: '', label: '', text: text('no-answer', r.status) }] };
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
      showErrors([{ field: '', label: '', text: text('unreachable', e.message) }]);
      status.textContent = '';
    }).finally(function () {
      buttons.forEach(function (b) { b.disabled = false; });
      answer.removeAttribute('aria-busy');
    });
  });
})();
)JS";

// Finds the first refusal of a field, or nullptr when it has none. The pointer leads into
// v.errors, so it holds only as long as that vector is unchanged. With two refusals of one field,
// the line beside the field shows the first, while the summary in form_page lists both.
const FieldError* error_of(const FormView& v, const char* field) {
  for (const FieldError& e : v.errors) {
    if (e.field == field) return &e;
  }
  return nullptr;
}

// The error line of a field (always there, hidden when empty, so the script can fill it).
std::string error_line(const FormView& v, const char* field) {
  // The id made here, the field's name plus "-error", is a contract with two readers: the
  // aria-describedby of the field's control or fieldset, and the script's fieldError, which looks
  // the element up to fill or hide it. Rename it in all three places or in none.
  const FieldError* e = error_of(v, field);
  return std::string("<p id=\"") + field + "-error\" class=\"error\"" + (e ? "" : " hidden") + ">" +
         (e ? esc(e->text) : "") + "</p>\n";
}

// Gives the attribute with its leading space, so callers append it straight after a closing quote,
// and nothing for a field without a refusal. The style draws its red border from this attribute,
// and the script sets and removes the same one after a fetch.
std::string invalid(const FormView& v, const char* field) {
  return error_of(v, field) ? " aria-invalid=\"true\"" : "";
}

// Builds one choice, with its hint as a separate paragraph tied to the input by id. The name and
// id go into the markup unescaped, so pass only fixed or generated ones; value, label and hint are
// escaped here and must arrive as plain text.
std::string radio(const char* name, const std::string& id, const std::string& value,
                  const std::string& label, bool checked, const std::string& hint = "") {
  std::string h = "<label for=\"" + id + "\"><input type=\"radio\" id=\"" + id + "\" name=\"" +
                  name + "\" value=\"" + esc(value) + "\"" + (checked ? " checked" : "");
  // The reference is written only along with the paragraph it points to, so aria-describedby does
  // not name an id that is absent.
  if (!hint.empty()) h += " aria-describedby=\"" + id + "-hint\"";
  h += "> " + esc(label) + "</label>\n";
  if (!hint.empty()) h += "<p id=\"" + id + "-hint\" class=\"hint\">" + esc(hint) + "</p>\n";
  return h;
}

// Offers modes 0 and 1 openly and the rest inside a details element. A mode the page has no radio
// for still gets one, so that submitting the form again sends the caller's value instead of
// dropping it.
std::string mode_fieldset(const FormView& v) {
  const Lang l = v.lang;
  const std::string& mode = v.values.mode;
  // The summary's links go to "#" plus the field's name, so the fieldset's id has to equal that
  // name; the same holds for the pack, type and lsn controls.
  std::string p = "<fieldset id=\"mode\"" + invalid(v, FIELD_MODE) +
                  " aria-describedby=\"mode-error\">\n<legend>" + esc(tr(l, Txt::LABEL_MODE)) +
                  "</legend>\n";
  p += radio(FIELD_MODE, "mode-0", "0", tr(l, Txt::MODE_NORMAL), mode == "0",
             tr(l, Txt::MODE_NORMAL_HINT));
  p += radio(FIELD_MODE, "mode-1", "1", tr(l, Txt::MODE_TEXT), mode == "1",
             tr(l, Txt::MODE_TEXT_HINT));
  // Mode 2, and a mode of the caller's own, only under the advanced choice (open when chosen).
  const bool advanced = mode != "0" && mode != "1";
  p += std::string("<details id=\"mode-advanced\"") + (advanced ? " open" : "") + ">\n<summary>" +
       esc(tr(l, Txt::MODE_ADVANCED)) + "</summary>\n";
  p += radio(FIELD_MODE, "mode-2", "2", tr(l, Txt::MODE_RAW), mode == "2", tr(l, Txt::MODE_RAW_HINT));
  // With mode "7", for example, the details element is open, modes 0, 1 and 2 are unchecked, and a
  // fourth radio with the value 7 is added and checked. With mode "2" the element is open too, but
  // the radio above is already the checked one.
  if (advanced && mode != "2") {
    p += radio(FIELD_MODE, "mode-other", mode, tr(l, Txt::MODE_OTHER, {mode}), true);
  }
  return p + "</details>\n" + error_line(v, FIELD_MODE) + "</fieldset>\n";
}

std::string pack_fieldset(const FormView& v) {
  // With no pack or a single one there is nothing to choose, and the form then sends no pack
  // field. This also guarantees that packs[0] below exists. The pack's error line is left out as
  // well, which the script's fieldError allows for by testing for a missing element.
  if (v.packs.size() < 2) return "";
  const Lang l = v.lang;
  // An empty choice stands for the default pack, which is the first in the list. A name that
  // matches neither a pack nor PACK_ALL leaves all the radios unchecked.
  const std::string chosen = v.values.pack.empty() ? v.packs[0] : v.values.pack;
  std::string p = "<fieldset id=\"pack\"" + invalid(v, FIELD_PACK) +
                  " aria-describedby=\"pack-hint pack-error\">\n<legend>" +
                  esc(tr(l, Txt::LABEL_PACK)) + "</legend>\n<p id=\"pack-hint\" class=\"hint\">" +
                  esc(tr(l, Txt::PACK_HINT)) + "</p>\n";
  // The ids are numbered from 1 (packs[0] gets "pack-1") rather than made from the pack's name,
  // because radio writes ids unescaped and a name may hold characters unfit for one.
  for (size_t i = 0; i < v.packs.size(); ++i) {
    p += radio(FIELD_PACK, "pack-" + std::to_string(i + 1), v.packs[i], v.packs[i],
               chosen == v.packs[i]);
  }
  p += radio(FIELD_PACK, "pack-all", PACK_ALL, tr(l, Txt::PACK_ALL), chosen == PACK_ALL);
  return p + error_line(v, FIELD_PACK) + "</fieldset>\n";
}

// Writes the keyword list and, when the keywords have slots with types, a table explaining those
// formats. The links work without the script: each one loads the form again with that example as
// the message.
std::string keywords_section(const FormView& v) {
  const Lang l = v.lang;
  std::string p = "<section aria-labelledby=\"keywords-title\">\n<h2 id=\"keywords-title\">" +
                  esc(tr(l, Txt::KEYWORDS_TITLE)) + "</h2>\n<p>" + esc(tr(l, Txt::KEYWORDS_INTRO)) +
                  "</p>\n<ul id=\"keyword-list\">\n";
  for (const RuleExample& k : v.keywords) {
    std::string formats;
    for (const SlotType& t : k.types) {
      // Several slots are joined by "; ", so a keyword with two typed slots shows both
      // descriptions on one line, and one without any shows no dash either.
      formats += (formats.empty() ? "" : "; ") + slot_format_line(l, t);
    }
    // form_query keeps the mode, type, locale and pack now in the form and changes only the
    // message. Its result is a plain URL, so it is escaped here for the attribute: the "&" between
    // fields has to become a reference.
    p += "<li><a href=\"" + esc(form_query(v.values, k.message, l)) + "\"><code>" + esc(k.message) +
         "</code></a>" +
         (formats.empty() ? "" : " <span class=\"formats\">\xe2\x80\x94 " + esc(formats) + "</span>") +
         "</li>\n";
  }
  p += "</ul>\n</section>\n";
  const std::vector<SlotType> types = slot_types_of(v.keywords);
  // The list's section is already closed at this point, so returning here leaves complete markup
  // and merely omits the table.
  if (types.empty()) return p;
  p += "<section aria-labelledby=\"formats-title\">\n<h2 id=\"formats-title\">" +
       esc(tr(l, Txt::FORMATS_TITLE)) + "</h2>\n<p>" + esc(tr(l, Txt::FORMATS_INTRO)) +
       "</p>\n<div class=\"scroll\" tabindex=\"0\" role=\"region\" aria-labelledby=\"formats-title\">"
       "<table id=\"formats\"><thead><tr><th scope=\"col\">" + esc(tr(l, Txt::FORMAT_COL_TYPE)) +
       "</th><th scope=\"col\">" + esc(tr(l, Txt::FORMAT_COL_FORMAT)) + "</th><th scope=\"col\">" +
       esc(tr(l, Txt::FORMAT_COL_EXAMPLE)) + "</th></tr></thead><tbody>\n";
  for (const SlotType& t : types) {
    const SlotFormat f = slot_format(t.type, t.variant);
    p += "<tr><td>" + esc(tr(l, f.name)) + "</td><td>" + esc(tr(l, f.format)) + "</td><td><code>" +
         esc(f.example) + "</code></td></tr>\n";
  }
  return p + "</tbody></table></div>\n</section>\n";
}

}  // namespace

// Builds a relative query, from "?" on, that a GET of the page can turn back into the same form.
// Values are encoded for the URL but the result is not escaped for HTML, so a caller putting it in
// an attribute must do that.
std::string form_query(const SpeakRequest& values, const std::string& message, Lang lang) {
  std::string q;
  const auto field = [&q](const char* name, std::string_view value) {
    // The first field finds q empty and gets "?", later ones get "&"; the message therefore has to
    // be added through this lambda before the language is appended by hand below. push_back
    // returns nothing, so it can only end the chain.
    q.append(q.empty() ? "?" : "&").append(name).push_back('=');
    url_encode_append(value, &q);
  };
  field(FIELD_MESSAGE, message);
  field(FIELD_MODE, values.mode);
  field(FIELD_TYPE, values.page_type);
  field(FIELD_LSN, values.lsn);
  // An absent pack means the default one, which is how pack_fieldset reads an empty value, so no
  // empty field is written for it.
  if (!values.pack.empty()) field(FIELD_PACK, values.pack);
  q.append("&").append(FIELD_LANG).append("=").append(lang_code(lang));
  return q;
}

// Looks the name up in a small table. An unknown or empty name gives "", which form_page takes as
// the sign to show the refusal's text without a "label: " prefix. A new field needs an entry here
// to be named in the summary.
std::string field_label(Lang lang, const std::string& field) {
  struct Label {
    const char* field;
    Txt text;
  };
  constexpr Label LABELS[] = {{FIELD_MESSAGE, Txt::LABEL_MESSAGE}, {FIELD_MODE, Txt::LABEL_MODE},
                              {FIELD_TYPE, Txt::LABEL_TYPE},       {FIELD_LSN, Txt::LABEL_LSN},
                              {FIELD_PACK, Txt::LABEL_PACK}};
  for (const Label& l : LABELS) {
    if (field == l.field) return tr(lang, l.text);
  }
  return "";
}

// Assembles the page from top to bottom. The ids and data- attributes written here are what
// kScript looks up, so both must change together. Parts the script may fill later, such as the
// error summary, the error lines and the answer, are written even when empty and only hidden.
std::string form_page(const FormView& v) {
  const Lang l = v.lang;
  // The switch assumes exactly two languages: any language but ES offers ES. A third one would
  // need more than this single link.
  const Lang other = l == Lang::ES ? Lang::EN : Lang::ES;
  // The same attribute goes on the style and the script element, since a policy that uses nonces
  // blocks inline ones lacking it. Without a nonce the attribute is omitted rather than left
  // empty.
  const std::string nonce = v.nonce.empty() ? "" : " nonce=\"" + esc(v.nonce) + "\"";
  std::string p = head(l);
  p += "<title>" + esc(tr(l, Txt::PAGE_TITLE)) + "</title>\n";
  p += "<style" + nonce + ">\n" + kStyle + "</style>\n</head>\n<body>\n";
  // The link carries the values in the form as the server received them, so changing language
  // keeps them; the answer and the errors are not part of the query.
  p += "<header><p class=\"lang-switch\"><a id=\"other-language\" href=\"" +
       esc(form_query(v.values, v.values.message, other)) + "\" hreflang=\"" + lang_code(other) +
       "\" lang=\"" + lang_code(other) + "\">" + esc(tr(l, Txt::OTHER_LANGUAGE)) + "</a></p>\n";
  p += "<h1>Quorva TTS</h1>\n<p>" + esc(tr(l, Txt::PAGE_INTRO)) + "</p></header>\n<main>\n";

  // The summary of refusals, linked to their fields.
  p += std::string("<div id=\"error-summary\" role=\"alert\" tabindex=\"-1\"") +
       (v.errors.empty() ? " hidden" : "") + ">\n<h2>" + esc(tr(l, Txt::ERROR_SUMMARY_TITLE)) +
       "</h2>\n<ul>\n";
  for (const FieldError& e : v.errors) {
    const std::string label = field_label(l, e.field);
    // A refusal of the whole form has no field to link to, so it leads to the message input; the
    // script's showErrors does the same. Label and text are joined first and escaped once.
    p += "<li><a href=\"#" + esc(e.field.empty() ? std::string(FIELD_MESSAGE) : e.field) + "\">" +
         esc(label.empty() ? e.text : label + ": " + e.text) + "</a></li>\n";
  }
  p += "</ul>\n</div>\n";

  // One limit feeds both the count shown at first and the data-limit the script reads. The script
  // compares it with the UTF-8 bytes of the trimmed message, not its characters: "año" counts as
  // 4. There is no maxlength, so a longer message can be typed and is marked as an error.
  const std::string limit = std::to_string(WEB_MESSAGE_MAX);
  // The texts are fetched without arguments here because the script's text() fills {1} and {2} in
  // the browser, so these placeholders must reach the attributes intact. The action is relative,
  // which keeps the form working under whatever path the page is served from.
  p += "<form id=\"speak-form\" method=\"post\" action=\"./\" accept-charset=\"UTF-8\" data-count=\"" +
       esc(tr(l, Txt::MESSAGE_COUNT)) + "\" data-busy-speak=\"" + esc(tr(l, Txt::BUSY_SPEAKING)) +
       "\" data-busy-check=\"" + esc(tr(l, Txt::BUSY_CHECKING)) + "\" data-unreachable=\"" +
       esc(tr(l, Txt::ERR_UNREACHABLE)) + "\" data-no-answer=\"" + esc(tr(l, Txt::ERR_NO_ANSWER)) +
       "\">\n";
  p += "<input type=\"hidden\" name=\"" + std::string(FIELD_LANG) + "\" value=\"" + lang_code(l) +
       "\">\n";
  // Message.
  p += "<div class=\"field\">\n<label for=\"message\">" + esc(tr(l, Txt::LABEL_MESSAGE)) + "</label>\n";
  // The example in the hint needs real code tags, which escaping would destroy. So a control byte
  // is passed as the argument, the whole text is escaped, and only then is the byte swapped for
  // the markup.
  std::string hint = esc(tr(l, Txt::MESSAGE_HINT, {"\x01"}));
  // The hint's text must use its argument in every language: if the byte is not found, find
  // returns npos and replace throws std::out_of_range.
  hint.replace(hint.find('\x01'), 1, "<code>MENSAJES 2|1|3</code>");
  p += "<p id=\"message-hint\" class=\"hint\">" + hint + " <span class=\"count\"><span id=\"message-count\">" +
       esc(tr(l, Txt::MESSAGE_COUNT, {"0", limit})) + "</span> " +
       esc(tr(l, Txt::MESSAGE_COUNT_NOTE)) + "</span></p>\n";
  p += "<input type=\"text\" id=\"message\" name=\"" + std::string(FIELD_MESSAGE) + "\" value=\"" +
       esc(v.values.message) + "\" list=\"keywords\" data-limit=\"" + limit +
       "\" aria-describedby=\"message-hint message-error\" autocomplete=\"on\" spellcheck=\"false\" "
       "autocapitalize=\"characters\"" + invalid(v, FIELD_MESSAGE) + ">\n";
  p += error_line(v, FIELD_MESSAGE);
  p += "<datalist id=\"keywords\">\n";
  // Choosing an entry puts the complete example message into the input, while the keyword and its
  // slots serve only as the visible description.
  for (const RuleExample& k : v.keywords) {
    p += "<option value=\"" + esc(k.message) + "\">" + esc(k.keyword) +
         (k.slots.empty() ? "" : " " + esc(k.slots)) + "</option>\n";
  }
  p += "</datalist>\n</div>\n";

  p += pack_fieldset(v);
  p += mode_fieldset(v);

  // Page type.
  p += "<fieldset id=\"type\"" + invalid(v, FIELD_TYPE) + " aria-describedby=\"type-error\">\n<legend>" +
       esc(tr(l, Txt::LABEL_TYPE)) + "</legend>\n";
  // Only the exact, upper-case "VXML" selects that type; anything else, an empty value included,
  // shows as HTML, so one of the two radios is always checked.
  const bool vxml = v.values.page_type == "VXML";
  p += radio(FIELD_TYPE, "type-html", "HTML", tr(l, Txt::TYPE_HTML), !vxml);
  p += radio(FIELD_TYPE, "type-vxml", "VXML", tr(l, Txt::TYPE_VXML), vxml);
  p += error_line(v, FIELD_TYPE) + "</fieldset>\n";

  // Currency locale (the language system name).
  p += "<div class=\"field\">\n<label for=\"lsn\">" + esc(tr(l, Txt::LABEL_LSN)) +
       "</label>\n<p id=\"lsn-hint\" class=\"hint\">" + esc(tr(l, Txt::LSN_HINT)) + "</p>\n";
  p += "<select id=\"lsn\" name=\"" + std::string(FIELD_LSN) +
       "\" aria-describedby=\"lsn-hint lsn-error\"" + invalid(v, FIELD_LSN) + ">\n";
  // es-mx, then the currency locales the money reader knows.
  std::vector<std::string> locales = {DEFAULT_LSN};
  locales.insert(locales.end(), ES_MX_CURRENCY_LOCALES,
                 ES_MX_CURRENCY_LOCALES + ES_MX_CURRENCY_LOCALE_COUNT);
  bool known_lsn = false;
  for (const std::string& loc : locales) known_lsn = known_lsn || loc == v.values.lsn;
  // A locale outside the list is added as its own option, so it can be selected and sent again.
  // Without it the browser would fall back to the first option and silently change the request to
  // the default locale.
  if (!known_lsn) locales.push_back(v.values.lsn);
  for (const std::string& loc : locales) {
    p += "<option value=\"" + esc(loc) + "\"" + (loc == v.values.lsn ? " selected" : "") + ">" +
         esc(loc) + (loc == DEFAULT_LSN ? " (" + esc(tr(l, Txt::LSN_PESOS)) + ")" : "") + "</option>\n";
  }
  p += "</select>\n" + error_line(v, FIELD_LSN) + "</div>\n";

  // Both buttons submit the same form and differ in the value sent, which tells speaking from
  // checking. Their order matters: pressing Enter in the message uses the first submit button, so
  // speaking has to stay ahead of checking.
  p += "<div class=\"buttons\">\n<button type=\"submit\" id=\"speak\" name=\"" +
       std::string(FIELD_ACTION) + "\" value=\"speak\">" + esc(tr(l, Txt::BUTTON_SPEAK)) +
       "</button>\n<button type=\"submit\" id=\"check\" class=\"secondary\" name=\"" +
       std::string(FIELD_ACTION) + "\" value=\"check\">" + esc(tr(l, Txt::BUTTON_CHECK)) +
       "</button>\n<span id=\"busy\" role=\"status\"></span>\n</div>\n</form>\n";

  // The answer goes in as HTML, unescaped, so whoever builds answer_html must have escaped the
  // text inside it, and must give its heading the id "answer-title" that labels this section. The
  // tabindex lets the script move the focus here once an answer arrives.
  p += std::string("<section id=\"answer\" tabindex=\"-1\" aria-labelledby=\"answer-title\"") +
       (v.answer_html.empty() ? " hidden" : "") + ">\n" + v.answer_html + "</section>\n";
  p += keywords_section(v);
  // The script stands at the end of the body because it looks up the form, message and answer as
  // soon as it runs; in the head it would find none of them. It is written raw, so its source must
  // not contain a closing script tag.
  p += "</main>\n<script" + nonce + ">" + kScript + "</script>\n</body>\n</html>\n";
  return p;
}

// Makes a page with no style, script or form, so it needs no nonce and no form values. Title and
// text are plain text and are escaped here, the title for both the title element and the heading.
std::string error_page(Lang lang, std::string_view title, std::string_view text) {
  std::string p = head(lang);
  p += "<title>" + esc(title) + "</title>\n</head>\n<body>\n<main>\n<h1>" + esc(title) + "</h1>\n";
  p += "<p id=\"reason\">" + esc(text) + "</p>\n";
  // The relative link carries only the language, so it opens the form afresh in the language of
  // the error.
  p += "<p><a href=\"./?lang=" + std::string(lang_code(lang)) + "\">" +
       esc(tr(lang, Txt::BACK_TO_FORM)) + "</a></p>\n</main>\n</body>\n</html>\n";
  return p;
}

}  // namespace web
