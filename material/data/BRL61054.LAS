The Anecdote
"An anecdote," said Mr Baker, "is a short, funny story about something that really happened. On Friday, each of you will tell the class an anecdote of your own. Two minutes, no more."
Everybody started talking at once. Lily already knew what she would tell: the day her little brother got his head stuck in a cat flap. Jamal had a story about a seagull that stole his chips in Brighton.
Amir said nothing. Nothing funny ever happened to him. His life was school, football and homework, and none of those things were funny.
At dinner that evening he asked his family for help.
"I've got one," said Dad. "When I was twelve, I cut my own hair the night before the school photo. I looked like a hedgehog that had lost a fight."
"That's not funny," said Amir. "That's just sad."
His sister Nadia offered to tell him about the time she fell asleep on the bus and woke up at the airport. But it was her story, not his, and Mr Baker would know. He always knew.
On Thursday night Amir still had nothing. He lay awake until after midnight, trying to remember something, anything, that had been funny.
Because of that, he did not hear his alarm on Friday morning. When he finally opened his eyes, it was twenty past eight. The bus came at half past.
He jumped out of bed, pulled on his school clothes and ran downstairs. He grabbed his bag and a piece of toast and ran out of the door.
Halfway down the street, Mrs Finch from next door called after him. "Amir! Amir, your—"
"Sorry, Mrs Finch, I'm late!" he shouted, and ran on.
He reached the bus stop just as the bus arrived. The driver looked down at him and smiled. "Nice shoes," she said.
Amir looked down. On his feet were his fluffy yellow slippers, the ones shaped like ducks, with orange beaks and little round eyes. His aunt had given them to him for his birthday. He had never worn them outside the house before.
It was too late to go home. He wore the ducks all the way to school, along the corridor and into Mr Baker's classroom.
Amir was the last to speak. He walked slowly to the front of the room. Twenty-six pairs of eyes looked at his feet.
"I'm sorry, Mr Baker," he said. "I haven't got an anecdote."
Mr Baker looked at the slippers. "Are you sure about that?"
So Amir told them everything: the alarm, the toast, Mrs Finch and the bus driver. By the end, the whole class was laughing, and so was Amir. Even Mr Baker had to take off his glasses and wipe his eyes.
"Two minutes exactly," said Mr Baker. "And that, everybody, is an anecdote."
That evening Dad wanted to know how it had gone.
"Did you tell them about my haircut?" he asked.
"No," said Amir, and he smiled. "I had a much better story. And it was all mine."
