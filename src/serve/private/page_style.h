#pragma once
// The page's style sheet. Colours pass WCAG AA: text #1b1b1b and links #0a4f8f on white (17:1
// and 8:1), white on the header's #0d4a36 (10:1), the stars' #7a4d00 on white (7:1), field
// borders #5c5c5c (6.7:1, over the 3:1 asked of controls), placeholders #595959 (7:1).
namespace qb::serve {

inline constexpr const char* pageStyle = R"css(
*{box-sizing:border-box}
body{margin:0;font:1rem/1.5 system-ui,sans-serif;color:#1b1b1b;background:#fff}
header{background:#0d4a36;color:#fff;padding:.75rem 1rem}
header h1{margin:0;font-size:1.25rem}
main{max-width:70rem;margin:0 auto;padding:1rem}
a{color:#0a4f8f}
form{display:grid;gap:.25rem .75rem;margin-bottom:1rem}
label{font-weight:600}
input,select,button{font:inherit;padding:.5rem;border:1px solid #5c5c5c;border-radius:.25rem;
  width:100%;height:2.75rem;background:#fff;color:#1b1b1b}
::placeholder{color:#595959;opacity:1}
button{background:#0d4a36;color:#fff;border-color:#0d4a36;font-weight:600;margin-top:.5rem}
.hint{font-size:.875rem;margin:0 0 .25rem}
.error{border-left:.25rem solid #a00000;padding:.5rem .75rem;background:#fff4f4;color:#6b0000}
.days{display:grid;gap:1rem}
section{border-top:1px solid #c8c8c8;padding-top:.5rem}
h2{font-size:1.125rem;margin:.25rem 0}
.stars{color:#7a4d00;letter-spacing:.1em}
ul.periods{padding-left:1.25rem;margin:.25rem 0}
dl.sky{display:grid;grid-template-columns:auto 1fr;gap:0 1rem;margin:.5rem 0}
dl.sky dt{font-weight:600}
dl.sky dd{margin:0}
table.month{width:100%;max-width:32rem;table-layout:fixed;border-collapse:collapse;font-size:.8125rem}
table.month caption{text-align:left;font-weight:600}
table.month th,table.month td{border:1px solid #c8c8c8;padding:.125rem;text-align:center;vertical-align:top}
.mday{display:block;font-weight:600}
table.month .stars{letter-spacing:0;font-size:.75rem}
img{max-width:100%;height:auto;display:block}
@media (min-width:48rem){
  form{grid-template-columns:repeat(4,1fr) auto;align-items:end}
  form .field{display:flex;flex-direction:column}
  button{margin-top:0}
  .days{grid-template-columns:1fr 1fr}
}
)css";

}  // namespace qb::serve
