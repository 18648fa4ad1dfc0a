// The towns the welcome messages name, and their order (described in
// flow.h).
#include "modes/flow.h"

#include "core/random.h"

#include <utility>

// The stored order. The Race and the tutorial shuffle it in place, so the
// order lasts from one shuffle to the next; Practice and the challenges
// take it as they find it.
const char* town_list[town_count] = {
    "ANSONGO", "GAO", "BOUREM", "TEMERA", "BAMBA", "BANIKANE", "GOUNDAM", "M'BOUNA", "DIRE",
    "TONKA", "TINDIRMA", "GOSSI", "MONDORO", "DINANGOUROU", "YORO", "DIOUNGANI", "DOUENTZA",
    "DEBERE", "TEDIE", "MADOUGOU", "KOUMAIRA", "NIAFUNKE", "GARGANDO", "SOUMPI", "DIANKE",
    "LERE", "YOUWAROU", "DIALLOUBE", "KONNA", "KENDIE", "YOUDIOU", "DOUROU", "PELOU",
    "BANDIAGARA", "SOUFOUROULAYE", "MOPTI", "BANKASS", "SOKOURA", "OUENKORO", "DIALLASSAGOU",
    "OURO MODI", "TENEKOU", "DIAFARABE", "TIMISSA", "TENE", "TOMINIAN", "KOULA", "BENENA",
    "MANDIAKUI", "TENENI", "SOUROUNTOUNA", "FOLOMANA", "SOKOLO", "NIONO", "SINBALA", "SIBILA",
    "MARKALA", "SEGOU", "DIENA", "SOUBA", "TOUKOROB", "KONODIMINI", "BAROUELI", "TOUBAKORO",
    "MOURDIAH", "GOUMBOU", "DILLI", "KORONGA", "TOUROUGOUMBE", "YERERE", "BEMA", "FANGA",
    "YAGUINE", "YELIMANE", "KOUSSANE", "FEGUI", "SADIOLA", "GOUNFAN", "BAFOULABE", "KASSAMA",
    "KENIEBA", "DABIA", "DOMBIA", "GUENEGORE", "WONGO", "KOUROUFING", "BAMAFELE", "KOKOFATA",
    "TAMBAGA", "NIANTANSO", "KITA", "SIRAKORO", "SEBEKORO", "KASSARO", "KENIEBAOULE", "KANGABA",
    "BANKOUMANA", "SELEFOUGOU", "DIALAKOROBA", "KELEYA", "SIBIRILA", "BOUGOUNI", "BOUGOULA",
    "GARALO", "SIDO", "MANANKORO", "FAKOLA", "KOLONDIEBA", "KEBILA", "KIDIANA", "TIONGUI",
    "FOUROU", "LOBOUGOULA", "ZANFEREBOUGOU", "KADIOLO", "TOUSSEGUELA", "KOUMANTOU", "ZEGOUA",
    "SIKASSO", "DIOUMATENE", "DANDERESSO", "GONGASSO", "KLELA", "KOUORO", "KONSEGUELA",
    "DOGONI", "MIENA", "ZEBALA", "KARAGANA", "OURIKELA", "MORIBILA", "YOROSSO", "MENAMBA",
    "MPESSOBA", "NIASSO", "YANGASSO", "BLA", "SANANDO", "KONOBOUGOU", "SOUSSA", "BAMAKO",
    "MORIBABOUGOU", "BAGUINEDA", "TYENFALA", "SAFO", "KAMBILA", "KATI", "KOULIKORO",
    "KALIFABOUGOU", "YELEKEBOUGOU", "NOSSOMBOUGOU", "WOLODO", "SIRAKOROLA", "DABAN",
};

// Position in town_list of the name the next take_town() hands out. It has external linkage, so
// code outside these functions can set it too.
int town_index = 0;

// Hands out the name at town_index and moves the index on one place, so successive calls walk the
// list in its current order. The pointer comes straight from the table and is not the caller's to
// free.
const char* take_town()
{
    // An index outside the table restarts at the first town instead of reading past either end.
    if (town_index < 0 || town_index >= town_count)
        town_index = 0;
    const char* name = town_list[town_index];
    // Wraps after the last town: from town_count - 1 the sum is town_count, and the remainder is
    // 0.
    town_index = (town_index + 1) % town_count;
    return name;
}

void shuffle_towns()
{
    // Each step swaps entry i with one from 0 to i, itself included: at i = 2 the remainder is 0,
    // 1 or 2. Swapping only reorders, so no name is lost or doubled. A negative game_rand() would
    // index before the table.
    for (int i = 1; i < town_count; i++)
        std::swap(town_list[i], town_list[game_rand() % (i + 1)]);
    // The next take_town() then starts at the head of the new order.
    town_index = 0;
}
