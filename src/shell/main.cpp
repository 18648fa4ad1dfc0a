// The game's entry point; everything it runs lives in the quorrin_game library.
int quorrin_main();

int main()
{
    return quorrin_main();
}
