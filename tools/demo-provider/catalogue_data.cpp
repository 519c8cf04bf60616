#include "catalogue_data.h"

namespace demo::names {

const std::vector<CategoryName> &liveCategories()
{
    static const std::vector<CategoryName> table{
        {"1", "Notícias"}, {"2", "Esportes"}, {"3", "Filmes & Séries 24h"},
        {"4", "Infantil"}, {"5", "Música"},   {"6", "Documentários"},
    };
    return table;
}

const std::vector<CategoryName> &movieCategories()
{
    static const std::vector<CategoryName> table{
        {"11", "Ação"}, {"12", "Comédia"}, {"13", "Drama"}, {"14", "Ficção Científica"}, {"15", "Animação"},
    };
    return table;
}

const std::vector<CategoryName> &seriesCategories()
{
    static const std::vector<CategoryName> table{
        {"21", "Séries Brasileiras"},
        {"22", "Drama"},
        {"23", "Comédia"},
        {"24", "Documentário"},
    };
    return table;
}

const std::vector<std::string> &channels()
{
    static const std::vector<std::string> table{
        "Canal Notícias 24h",  "Esporte Total HD", "Cine Ação",        "Turma da Manhã",
        "Rádio Pop TV",        "Planeta Natureza", "World News Live",  "Futebol Clube TV",
        "Clássicos do Cinema", "Desenhos & Cia",   "Sertanejo Hits",   "História Viva",
        "Jornal da Cidade",    "Arena Esportiva",  "Séries Sem Parar", "Kids Fun",
        "Samba & Pagode",      "Ciência em Foco",  "Economia Já",      "Motor Sport 4K",
    };
    return table;
}

const std::vector<std::string> &movies()
{
    static const std::vector<std::string> table{
        "O Segredo do Vale",  "Noite em São Paulo", "The Silent Harbor", "Coração de Pedra",
        "Ação em Alto Mar",   "A Última Estação",   "Midnight Express",  "Amor à Primeira Vista",
        "Órbita Perdida",     "O Dragão Azul",      "Cidade Submersa",   "Última Chance",
        "The Long Road Home", "Férias em Família",  "Código Vermelho",   "Estrelas Cadentes",
    };
    return table;
}

const std::vector<std::string> &series()
{
    static const std::vector<std::string> table{
        "Maratona Curta", "Décadas em Família", "Arquivo Secreto", "Reprises da Tarde",
        "Rascunhos",      "Estrelas do Sertão", "The Night Shift", "Mistérios de Ouro Preto",
        "Vida de Praia",  "Laboratório Zero",   "Cozinha Afetiva", "Rota 66 Brasil",
    };
    return table;
}

const std::vector<std::string> &programmes()
{
    static const std::vector<std::string> table{
        "Jornal da Manhã",        "Futebol: Clássico Regional", "Desenhos Animados", "Documentário: Amazônia",
        "Show de Música ao Vivo", "Filme: A Última Estação",    "Previsão do Tempo", "Culinária Brasileira",
        "Debate Econômico",       "Série: Ação e Reação",
    };
    return table;
}

const std::vector<std::string> &plots()
{
    static const std::vector<std::string> table{
        "Uma história emocionante sobre coragem, família e decisões difíceis.",
        "A thrilling journey across the coast, full of secrets and surprises.",
        "Comédia leve: confusões, reencontros e muita música à beira-mar.",
        "Ficção científica com naves, órbitas e uma tripulação em perigo.",
    };
    return table;
}

std::string cycled(const std::vector<std::string> &table, int i)
{
    const int round = i / int(table.size());
    std::string name = table[size_t(i) % table.size()];
    return round == 0 ? name : name + " " + std::to_string(round + 1);
}

} // namespace demo::names
