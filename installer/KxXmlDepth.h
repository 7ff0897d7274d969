#pragma once
// How deeply the elements of an XML file nest, found by one pass over its
// bytes without parsing it, so that a file too deep for a recursive parser
// can be refused before the parser sees it.
#include <cstdio>

// Reads `file` from where it stands and returns whether some element lies
// more than `limit` elements deep (an empty element counts as a level).
// Stops reading as soon as it is. Comments, CDATA sections, declarations and
// quoted attribute values open nothing; anything else that starts like an
// element is counted as one, so the count never falls below the parser's.
bool XmlNestsDeeperThan(std::FILE* file, int limit);
