#pragma once

// XPath extension functions through which the diagram stylesheets write data into their scripts:
//   json:string(text)  the text as a JSON string literal safe inside a <script> element
//   json:number(text)  a stored value as a JSON number, or null when it is none
// with xmlns:json bound to kJsonFunctionsNamespace. Stylesheets never assemble script literals
// from document text themselves.

namespace tavir {

inline constexpr const char* kJsonFunctionsNamespace = "urn:tavir-quantitativ:json";

// Makes the functions known to every stylesheet compiled and run afterwards; repeated calls do
// nothing more.
void RegisterJsonFunctions();

} // namespace tavir
